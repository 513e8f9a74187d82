#pragma once

#include <string>
#include <string_view>
#include <vector>

// Which pack each asset travels in. The browser fetches the boot pack before the game starts
// and the others in the background; the scene table says which packs each screen needs.
namespace scenes {

inline constexpr const char* kBootPack = "boot";

// Every pack after the boot pack, in the order the game most likely needs them.
const std::vector<std::string>& streamingOrder();
// The pack of an asset file, by its path in the assets folder ("gfx/FG.png").
std::string packOfAsset(std::string_view path);
// The packs of a dish just ordered go before the others still on their way.
void preferDish(int recipe);

}  // namespace scenes
