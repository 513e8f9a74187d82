#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/CoverageGrid.h"
#include "scenes/kitchen/GrillBrushingStep.h"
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

// One brushing pass of a grill-brushing step: grid point after grid point over the grate
// with the brush in play until the pass is done, then the finger lifts.
inline void brushPass(testsupport::GameHarness& h, const scenes::GrillBrushingStep& step) {
    const auto brush = [&] { return step.stage == 3 ? step.sauceBrush : step.butterBrush; };
    const int stage = step.stage;
    h.down(brush()->position());
    for (std::size_t i = 0; i < scenes::CoverageGrid::kPoints && step.stage == stage; ++i) {
        const engine::Vec2 p = scenes::CoverageGrid::point(i);
        if (p.x <= 650 && p.y <= 450) h.move(p);
    }
    h.up(brush()->position());
}

}  // namespace sausagetest
