#include "runner/options/QueryOptions.h"

#include "engine/base/Language.h"

namespace runner {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Calls `fn(key, value)` for every pair, both decoded; a key without '=' has an empty value.
template <typename Fn>
void forEachPair(std::string_view query, Fn fn) {
    // Drops one leading '?'; a second one would become part of the first key.
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::size_t start = 0;
    while (start < query.size()) {
        // Without another '&' the pair runs to the end of the query, and `start` then lands past
        // it and ends the loop.
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        // Decoding comes after the split, so an encoded '&' or '=' stays inside its value:
        // "scene=a%26b" gives "a&b". Later '=' signs belong to the value too.
        fn(percentDecode(pair.substr(0, eq)),
           eq == std::string_view::npos ? std::string() : percentDecode(pair.substr(eq + 1)));
    }
}

bool isPageKey(const std::string& key) { return key == "fullscreen" || key == "relay" || key == "fault"; }

}  // namespace

std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, 'A'. The index then skips both digits.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            // Copies a malformed '%' alone and goes on with the next character, so "%%41" gives
            // "%A".
            out += c;
        }
    }
    return out;
}

std::vector<std::string> argumentsFromQuery(std::string_view query, std::vector<std::string>* ignored) {
    std::vector<std::string> args;
    forEachPair(query, [&](const std::string& key, const std::string& value) {
        if (key == "seed" || key == "scene" || key == "size" || key == "seconds") {
            args.push_back("--" + key);
            args.push_back(value);
        } else if (key == "autoplay") {
            args.push_back("--autoplay");
            // Without a list the bot cooks every dish it can.
            if (!value.empty()) args.push_back(value);
        } else if (key == "lang") {
            // A malformed tag is left out (and named) rather than stopping the page.
            if (engine::isLanguageTag(value)) {
                args.push_back("--lang");
                args.push_back(value);
            } else if (ignored) {
                ignored->push_back("lang=" + value + " (not a language tag)");
            }
        } else if (key == "trace") {
            if (value != "0") {
                args.push_back("--trace");
                args.push_back("-");
            }
        } else if (ignored && !isPageKey(key)) {
            ignored->push_back(key);
        }
    });
    return args;
}

PageOptions pageOptionsFromQuery(std::string_view query) {
    PageOptions page;
    forEachPair(query, [&](const std::string& key, const std::string& value) {
        if (key == "fullscreen") page.askFullscreen = value != "0";
        if (key == "relay") page.relayTouches = !value.empty() && value != "0";
        if (key == "fault")
            page.fault = value == "abort"  ? PageOptions::Fault::Abort
                         : value == "trap" ? PageOptions::Fault::Trap
                                           : PageOptions::Fault::None;
    });
    return page;
}

}  // namespace runner
