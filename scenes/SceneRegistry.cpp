#include "scenes/SceneRegistry.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "scenes/SceneList.h"
#include "scenes/frame/FamilyTable.h"

namespace scenes {
namespace {

std::vector<SceneEntry>& overrides() {
    static std::vector<SceneEntry> list;
    return list;
}

const SceneEntry* find(std::string_view name) {
    for (const SceneEntry& e : overrides())
        if (e.name == name) return &e;
    for (const SceneEntry& e : sceneTable())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

const std::vector<SceneEntry>& allScenes() { return sceneTable(); }

void overrideScene(std::string_view name, SceneFactory factory) {
    auto& list = overrides();
    std::erase_if(list, [&](const SceneEntry& e) { return e.name == name; });
    if (factory) list.push_back({name, factory});
}

bool isBuilt(std::string_view name) {
    const SceneEntry* e = find(name);
    return e && e->factory;
}

bool dishIsBuilt(int recipe) {
    const auto steps = stepsOf(recipe);
    return !steps.empty() && std::all_of(steps.begin(), steps.end(), isBuilt);
}

std::shared_ptr<engine::Scene> createScene(std::string_view name) {
    const SceneEntry* e = find(name);
    return e && e->factory ? e->factory() : nullptr;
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
