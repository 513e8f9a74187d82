#include "engine/platform/web/PageLanguage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
// One string, the entries joined by newlines (no entry can hold one).
EM_JS(char*, pageLanguageList, (), {
    var n = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return stringToNewUTF8(Array.prototype.join.call(n, "\n"));
});
EM_JS(char*, builtLanguageList, (), {
    var b = window.emberfeastBuild;
    return stringToNewUTF8(b && b.languages ? Object.keys(b.languages).join("\n") : "");
});
EM_JS(void, pageUseLanguage, (const char* tag), {
    var p = Module.emberfeastPacks;
    if (p && p.useLanguage) p.useLanguage(UTF8ToString(tag));
});
// clang-format on

std::vector<std::string> lines(char* text) {
    std::vector<std::string> out;
    if (!text) return out;
    std::string all(text);
    std::free(text);
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        if (end > start) out.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

namespace engine::web {

std::vector<std::string> pageLanguages() { return lines(pageLanguageList()); }

std::vector<std::string> builtLanguages() { return lines(builtLanguageList()); }

void usePageLanguage(const std::string& tag) { pageUseLanguage(tag.c_str()); }

}  // namespace engine::web
