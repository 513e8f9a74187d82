#pragma once

#include <string>
#include <vector>

namespace engine::web {

// The browser's preferred languages, in order (navigator.languages, else navigator.language).
std::vector<std::string> pageLanguages();
// The languages the build has packs for (besides the default), as its packing step listed them.
std::vector<std::string> builtLanguages();
// Tells the page's loader the language chosen: its packs join the page's list, each as a part
// of the pack it belongs to, and only they are fetched. Call before usePagePacks().
void usePageLanguage(const std::string& tag);

}  // namespace engine::web
