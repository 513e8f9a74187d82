#include "scenes/SceneRegistry.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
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
    // A stand-in shows something else.
    for (const Override& o : overrides())
        if (o.name == name) return;
    for (const SceneEntry& e : sceneTable())
        if (e.name == name && e.factory && e.openingImages)
            engine::TextureCache::shared().prefetch(e.openingImages());
}

bool openScene(std::string_view name, float fadeSeconds) {
    engine::Director* director = engine::Director::current();
    auto scene = director ? createScene(name) : nullptr;
    if (!scene) {
        engine::logOnce("scene:" + std::string(name), engine::LogLevel::Info, "scenes",
                        "scene " + std::string(name) + " is not built yet; staying here");
        return false;
    }
    if (fadeSeconds > 0)
        director->replaceSceneWithFade(std::move(scene), fadeSeconds);
    else
        director->replaceScene(std::move(scene));
    return true;
}

}  // namespace scenes
