#include "engine/base/Language.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {
namespace {

bool allOf(std::string_view s, int (*test)(int)) {
    return std::all_of(s.begin(), s.end(),
                       [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::vector<std::string_view> subtags(std::string_view tag) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = tag.find('-', start);
        out.push_back(
            tag.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) return out;
        start = dash + 1;
    }
}

bool isScript(std::string_view s) { return s.size() == 4 && allOf(s, std::isalpha); }
bool isRegion(std::string_view s) {
    return (s.size() == 2 && allOf(s, std::isalpha)) || (s.size() == 3 && allOf(s, std::isdigit));
}
bool isVariant(std::string_view s) {
    if (!allOf(s, std::isalnum)) return false;
    return (s.size() >= 5 && s.size() <= 8) ||
           (s.size() == 4 && std::isdigit(static_cast<unsigned char>(s[0])) != 0);
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Parts {
    std::string language, script;
};

Parts partsOf(const std::string& tag) {
    const auto tags = subtags(tag);
    Parts p{std::string(tags[0]), {}};
    if (tags.size() > 1 && isScript(tags[1])) p.script = std::string(tags[1]);
    return p;
}

}  // namespace

bool isLanguageTag(std::string_view tag) {
    if (tag.empty() || tag.size() > 35) return false;
    const auto tags = subtags(tag);
    if (tags[0].size() < 2 || tags[0].size() > 3 || !allOf(tags[0], std::isalpha)) return false;
    std::size_t i = 1;
    if (i < tags.size() && isScript(tags[i])) ++i;
    if (i < tags.size() && isRegion(tags[i])) ++i;
    while (i < tags.size() && isVariant(tags[i]))
        ++i;
    return i == tags.size();
}

std::string canonicalTag(std::string_view tag) {
    std::string out;
    const auto tags = subtags(tag);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        std::string part = lower(tags[i]);
        if (i > 0 && isScript(part)) {
            part[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
        } else if (i > 0 && part.size() == 2) {
            for (char& c : part)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (i > 0) out += '-';
        out += part;
    }
    return out;
}

std::optional<std::string> tagFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    if (locale == "C" || locale == "POSIX") return std::string();
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    if (!isLanguageTag(tag)) return std::nullopt;
    tag = canonicalTag(tag);
    // Codes Java kept from before they were renamed.
    static constexpr std::pair<std::string_view, std::string_view> kRenamed[] = {
        {"in", "id"}, {"iw", "he"}, {"ji", "yi"}};
    const std::size_t end = std::min(tag.find('-'), tag.size());
    for (const auto& [old, now] : kRenamed)
        if (std::string_view(tag).substr(0, end) == old) tag.replace(0, end, now);
    return tag;
}

std::string chooseLanguage(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available) {
    std::vector<std::string> have = {std::string(kDefaultLanguage)};
    for (const std::string& a : available)
        if (isLanguageTag(a)) have.push_back(canonicalTag(a));
    auto has = [&](const std::string& tag) { return std::find(have.begin(), have.end(), tag) != have.end(); };
    for (const std::string& entry : preferred) {
        const std::optional<std::string> wanted = tagFromLocale(entry);
        if (!wanted) continue;
        if (wanted->empty()) break;
        // The tag, then each shorter form of it.
        for (std::string tag = *wanted; !tag.empty();) {
            if (has(tag)) return tag;
            const std::size_t dash = tag.rfind('-');
            tag.resize(dash == std::string::npos ? 0 : dash);
        }
        // Another region of the same language, in the same script where both name one.
        const Parts want = partsOf(*wanted);
        for (const std::string& tag : have) {
            const Parts got = partsOf(tag);
            if (got.language != want.language) continue;
            if (!want.script.empty() && !got.script.empty() && got.script != want.script) continue;
            return tag;
        }
    }
    return std::string(kDefaultLanguage);
}

std::vector<std::string> desktopPreferences(const std::function<const char*(const char*)>& getenv) {
    auto value = [&](const char* name) {
        const char* v = getenv(name);
        return std::string(v ? v : "");
    };
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = value(name);
        if (!locale.empty()) break;
    }
    std::vector<std::string> out;
    const std::optional<std::string> tag = tagFromLocale(locale);
    const bool plainC = locale.empty() || (tag && tag->empty());
    if (!plainC) {
        const std::string list = value("LANGUAGE");
        std::size_t start = 0;
        while (start < list.size()) {
            const std::size_t colon = std::min(list.find(':', start), list.size());
            if (colon > start) out.push_back(list.substr(start, colon - start));
            start = colon + 1;
        }
    }
    if (!locale.empty()) out.push_back(locale);
    return out;
}

std::vector<std::string> languagesIn(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(std::filesystem::path(folder) / "lang", ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (isLanguageTag(name) && it->is_directory(typeError)) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
