#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/game/GameHarness.h"

namespace sausagetest {

template <std::size_t N>
struct FixedName {
    char text[N]{};
    constexpr FixedName(const char (&s)[N]) {  // NOLINT: implicit on purpose
        for (std::size_t i = 0; i < N; ++i)
            text[i] = s[i];
    }
};

// An empty scene named "StandIn:<screen>", so the trace says which screen was asked for.
template <FixedName name>
std::shared_ptr<engine::Scene> standInScene() {
    auto s = engine::Scene::create();
    s->setName(std::string("StandIn:") + name.text);
    return s;
}

// Puts a stand-in behind a screen for the holder's lifetime.
class StandIn {
public:
    StandIn(std::string name, scenes::SceneFactory factory) : name_(std::move(name)) {
        scenes::overrideScene(name_, factory);
    }
    ~StandIn() { scenes::overrideScene(name_, nullptr); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

private:
    std::string name_;
};

template <FixedName name>
StandIn standInFor() {
    return StandIn(name.text, &standInScene<name>);
}

template <class T>
T* open(testsupport::GameHarness& h) {
    auto scene = T::scene();
    T* step = static_cast<T*>(scene->childByTag(1));
    h.run(std::move(scene));
    h.step();
    return step;
}

// Handles of looping effects started and stopped, from the trace.
inline int loopsStarted(const testsupport::GameHarness& h, const std::string& name) {
    int n = 0;
    for (const auto& e : h.eventsOf("sfx"))
        n += e["name"] == name && e["loop"] == true;
    return n;
}

inline bool loopStillPlaying(const testsupport::GameHarness& h, const std::string& name) {
    std::vector<long long> open;
    for (const auto& e : h.events()) {
        if (e["ev"] == "sfx" && e["name"] == name && e["loop"] == true) open.push_back(e["handle"]);
        if (e["ev"] == "sfx_stop") std::erase(open, e["handle"].get<long long>());
        if (e["ev"] == "sfx_stop_all") open.clear();
    }
    return !open.empty();
}

}  // namespace sausagetest
