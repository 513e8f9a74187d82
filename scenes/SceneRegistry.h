#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

// Every screen by class name. Scenes open each other by name through here, so one table
// says which screens exist.
namespace scenes {

using SceneFactory = std::shared_ptr<engine::Scene> (*)();
using ImageList = const std::vector<std::string_view>& (*)();

struct SceneEntry {
    std::string_view name;
    SceneFactory factory;  // nullptr while the screen is not built yet
    // The images the screen shows as it opens, where it is worth decoding them ahead.
    ImageList openingImages = nullptr;
    // The asset packs the screen draws and plays from; it opens only once they are in.
    std::vector<std::string> packs = {};
};

const std::vector<SceneEntry>& allScenes();
bool isBuilt(std::string_view name);
// Every screen of the recipe's road exists, so an order of it can be cooked to the end.
bool dishIsBuilt(int recipe);
// A new scene of that class, or nullptr when unknown or not built yet.
std::shared_ptr<engine::Scene> createScene(std::string_view name);
// Starts decoding the images that screen shows as it opens (on the engine's worker, while
// the game goes on), so its first frames find them ready. Nothing for other screens.
void prefetchOpeningImages(std::string_view name);
// The packs a screen needs (empty for an unknown one).
std::vector<std::string> packsOf(std::string_view name);
bool packsAreIn(std::string_view name);
// Replaces the running scene, through a fade of `fadeSeconds` (0: at once, at the end of the
// frame), once the screen's packs are in (at once where they are). An unknown or unbuilt
// screen logs one line and keeps the current scene.
bool openScene(std::string_view name, float fadeSeconds);

// Puts a stand-in behind a name (tests open steps whose neighbours do not exist yet);
// nullptr removes it, and the table's own screen comes back.
void overrideScene(std::string_view name, SceneFactory factory);
// Makes a screen look not built until its override is removed (tests of what happens when
// a dish cannot be cooked yet).
void hideScene(std::string_view name);

}  // namespace scenes
