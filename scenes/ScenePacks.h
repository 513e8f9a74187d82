#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Which pack each asset travels in. The browser fetches the boot pack before the game starts
// and the others in the background; the scene table says which packs each screen needs.
namespace scenes {

inline constexpr const char* kBootPack = "boot";

// Every pack after the boot pack, in the order the game most likely needs them.
const std::vector<std::string>& streamingOrder();
// Reads a file of the assets folder ("gfx/Finish/textures.txt"); false when there is none.
using ReadAsset = std::function<bool(const std::string& path, std::string& text)>;
// The pack of an asset file, by its path in the assets folder ("gfx/FG.png"). A folder's
// texture index goes in the boot pack: it is small, and read once, at the first image looked
// up in its folder. An atlas page goes with the earliest pack of the images on it (as its
// folder's index, read with `read`, lists them), which every screen drawing one of them has.
// A language's copy, lang/<tag>/<path>, gets the pack of <path> (the browser build puts it in
// that language's own part of the pack).
std::string packOfAsset(std::string_view path, const ReadAsset& read);
// The packs of a dish just ordered go before the others still on their way.
void preferDish(int recipe);

}  // namespace scenes
