#include "Languages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>

namespace images {

namespace fs = std::filesystem;

namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool hasLetter(const std::string& s) {
    // Bytes past ASCII are letters of a UTF-8 word (the tables hold no other symbols).
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); });
}

// Checks that `s` is well-formed UTF-8, so a bad byte fails here and not as a missing glyph.
bool isUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

bool parseLanguage(const std::string& text, Language& lang, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineno = 0;
    std::map<std::string, int> seen;
    while (std::getline(in, raw)) {
        ++lineno;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = lang.file + ":" + std::to_string(lineno) + ": ";
        if (!isUtf8(line)) {
            error = where + "not UTF-8";
            return false;
        }
        const std::string keyword = line.substr(0, line.find_first_of(" \t"));
        if (keyword == "voice" || keyword == "cue") continue;  // the sound generator's
        if (keyword != "word") {
            error = where + "expected a voice, cue or word line, not '" + keyword + "'";
            return false;
        }
        const std::string rest = line.substr(4);
        const auto bar = rest.find('|');
        const std::string english = trim(rest.substr(0, bar));
        const std::string translated = bar == std::string::npos ? "" : trim(rest.substr(bar + 1));
        if (english.empty() || translated.empty() || translated.find('|') != std::string::npos) {
            error = where + "expected 'word ENGLISH | TRANSLATION'";
            return false;
        }
        if (auto [it, inserted] = seen.emplace(english, lineno); !inserted) {
            error = where + "'" + english + "' is already translated on line " + std::to_string(it->second);
            return false;
        }
        lang.words.emplace_back(english, translated);
        lang.lines.push_back(lineno);
    }
    return true;
}

}  // namespace

bool isLanguageTag(const std::string& tag) {
    // Two or three lower-case letters, then optionally "-" and a two-letter region in capitals.
    size_t i = 0;
    while (i < tag.size() && tag[i] >= 'a' && tag[i] <= 'z')
        ++i;
    if (i < 2 || i > 3) return false;
    if (i == tag.size()) return true;
    return tag.size() == i + 3 && tag[i] == '-' && std::isupper(static_cast<unsigned char>(tag[i + 1])) &&
           std::isupper(static_cast<unsigned char>(tag[i + 2]));
}

bool loadLanguages(const std::string& dir, Languages& out, std::string& error) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& de : fs::directory_iterator(dir, ec))
        if (de.is_regular_file() && de.path().extension() == ".txt") files.push_back(de.path());
    if (ec) {
        error = dir + ": cannot read the language tables: " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        std::string text;
        if (!readFile(p.string(), text)) {
            error = p.string() + ": cannot read";
            return false;
        }
        const std::string stem = p.stem().string();
        if (stem == "names") {
            std::istringstream in(text);
            std::string raw;
            while (std::getline(in, raw)) {
                const std::string line = trim(raw);
                if (!line.empty() && line[0] != '#') out.names.insert(line);
            }
            continue;
        }
        if (!isLanguageTag(stem)) {
            error = p.string() + ": a language table is named after its tag (de.txt, pt-BR.txt)";
            return false;
        }
        Language lang;
        lang.tag = stem;
        lang.file = p.string();
        if (!parseLanguage(text, lang, error)) return false;
        out.languages.push_back(std::move(lang));
    }
    return true;
}

std::vector<std::string> wordsOf(const Entry& entry) {
    std::vector<std::string> words;
    for (const auto& d : entry.drawings)
        for (const char* key : {"title", "label"}) {
            auto it = d.params.find(key);
            if (it != d.params.end() && hasLetter(it->second)) words.push_back(it->second);
        }
    return words;
}

bool languageEntries(const std::vector<Entry>& entries, const Languages& languages, std::vector<Entry>& out,
                     std::string& error) {
    for (const Language& lang : languages.languages) {
        std::map<std::string, std::string> table(lang.words.begin(), lang.words.end());
        std::set<std::string> used;
        for (const Entry& e : entries) {
            Entry copy = e;
            bool differs = false;
            for (auto& d : copy.drawings)
                for (const char* key : {"title", "label"}) {
                    auto it = d.params.find(key);
                    if (it == d.params.end() || !hasLetter(it->second) || languages.names.count(it->second))
                        continue;
                    auto found = table.find(it->second);
                    if (found == table.end()) {
                        error = lang.file + ": no 'word " + it->second + " | ...' for " + e.path + " (" +
                                e.source + ":" + std::to_string(d.line) + ")";
                        return false;
                    }
                    used.insert(it->second);
                    differs = differs || found->second != it->second;
                    it->second = found->second;
                }
            if (!differs) continue;
            copy.path = "lang/" + lang.tag + "/" + e.path;
            // The words are part of the definition: a changed translation redraws its pictures.
            copy.canonical = copy.path + "\n" + e.canonical;
            for (const auto& w : wordsOf(copy))
                copy.canonical += "\n" + w;
            out.push_back(std::move(copy));
        }
        for (size_t i = 0; i < lang.words.size(); ++i) {
            if (!used.count(lang.words[i].first)) {
                error = lang.file + ":" + std::to_string(lang.lines[i]) + ": no picture draws '" +
                        lang.words[i].first + "'";
                return false;
            }
        }
    }
    return true;
}

}  // namespace images
