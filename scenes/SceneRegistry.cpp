#include "scenes/SceneRegistry.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/packs/Packs.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "scenes/SceneList.h"
#include "scenes/frame/FamilyTable.h"

namespace scenes {
namespace {

// Names are kept by value: a caller's string may not outlive its override.
struct Override {
    std::string name;
    SceneFactory factory;  // nullptr hides the screen
};

std::vector<Override>& overrides() {
    static std::vector<Override> list;
    return list;
}

void setOverride(std::string_view name, SceneFactory factory, bool keep) {
    auto& list = overrides();
    std::erase_if(list, [&](const Override& o) { return o.name == name; });
    if (keep) list.push_back({std::string(name), factory});
}

// The factory behind a name: nullptr when unknown, not built or hidden.
SceneFactory find(std::string_view name) {
    for (const Override& o : overrides())
        if (o.name == name) return o.factory;
    for (const SceneEntry& e : sceneTable())
        if (e.name == name) return e.factory;
    return nullptr;
}

}  // namespace

const std::vector<SceneEntry>& allScenes() { return sceneTable(); }

void overrideScene(std::string_view name, SceneFactory factory) {
    setOverride(name, factory, factory != nullptr);
}

void hideScene(std::string_view name) { setOverride(name, nullptr, true); }

bool isBuilt(std::string_view name) { return find(name) != nullptr; }

bool dishIsBuilt(int recipe) {
    const auto steps = stepsOf(recipe);
    return !steps.empty() && std::all_of(steps.begin(), steps.end(), isBuilt);
}

std::shared_ptr<engine::Scene> createScene(std::string_view name) {
    const SceneFactory factory = find(name);
    return factory ? factory() : nullptr;
}

void prefetchOpeningImages(std::string_view name) {
    // A stand-in shows something else; images still on their way cannot be decoded yet.
    for (const Override& o : overrides())
        if (o.name == name) return;
    if (!packsAreIn(name)) return;
    for (const SceneEntry& e : sceneTable())
        if (e.name == name && e.factory && e.openingImages)
            engine::TextureCache::shared().prefetch(e.openingImages());
}

std::vector<std::string> packsOf(std::string_view name) {
    // A stand-in keeps the packs of the screen it stands for.
    for (const SceneEntry& e : sceneTable())
        if (e.name == name) return e.packs;
    return {};
}

bool packsAreIn(std::string_view name) { return engine::Packs::shared().allIn(packsOf(name)); }

bool openScene(std::string_view name, float fadeSeconds) {
    engine::Director* director = engine::Director::current();
    const SceneFactory factory = director ? find(name) : nullptr;
    if (!factory) {
        engine::logOnce("scene:" + std::string(name), engine::LogLevel::Info, "scenes",
                        "scene " + std::string(name) + " is not built yet; staying here");
        return false;
    }
    director->replaceSceneWhenReady(
        packsOf(name), [factory] { return factory(); }, fadeSeconds);
    return true;
}

}  // namespace scenes
