#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/game/GameHarness.h"

namespace fronttest {

// The running scene's instance (the child tagged 1) as its class.
template <class T>
T* layerOf(testsupport::GameHarness& h) {
    return h.scene() ? dynamic_cast<T*>(h.scene()->childByTag(1)) : nullptr;
}

// Game time of each scene handed to the director.
inline std::vector<std::pair<std::string, double>> timedScenes(const testsupport::GameHarness& h) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& e : h.eventsOf("scene"))
        out.emplace_back(e["name"], e["t"]);
    return out;
}

inline int count(const std::vector<std::string>& list, const std::string& item) {
    int n = 0;
    for (const auto& s : list)
        n += s == item;
    return n;
}

// A screen that is nothing but its name.
inline std::shared_ptr<engine::Scene> blankScene() {
    auto s = engine::Scene::create();
    s->setName("StandIn");
    return s;
}

}  // namespace fronttest
