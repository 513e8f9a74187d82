#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "scenes/frame/CookingStepScene.h"
#include "tests/support/game/GameHarness.h"

namespace kitchentest {

inline const scenes::StepFamily kProbeRow{
    .className = "SceneKitchenProbe", .recipe = 5, .step = 2, .background = "gfx/BG2.jpg"};

// A plain node with a box of `size` centred on `at`.
inline std::shared_ptr<engine::Node> box(engine::Vec2 at, engine::Size size) {
    auto n = engine::Node::create();
    n->setContentSize(size);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(at);
    return n;
}

// The base of every probe step: a later step of its own row.
class Probe : public CookingStepScene {
public:
    Probe() : CookingStepScene(kProbeRow) {}
};

// Opens a step of class T (a probe step built on the cooking-step base) and lets it settle.
template <class T>
T* openProbe(testsupport::GameHarness& h) {
    auto scene = CookingStepScene::makeScene<T>();
    T* step = static_cast<T*>(scene->childByTag(1));
    h.run(std::move(scene));
    h.step();
    return step;
}

// A fixture with a probe step of class T open.
template <class T>
class ProbeTest : public ::testing::Test {
protected:
    testsupport::GameHarness h;
    T* step = openProbe<T>(h);
};

}  // namespace kitchentest
