#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

// A running scene with one sprite in it, stepped frame by frame through the director.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = engine::Scene::create();
        harness_.run(scene_);
        spriteOwner_ = std::make_shared<engine::Sprite>();
        node_ = scene_->addChild(spriteOwner_);
    }

    // The frame being stepped (1 for the first stepFrame), read from inside an action.
    int currentFrame() { return static_cast<int>(harness_.director().frameCount()); }
    // A callable that records the frame it is called in.
    std::function<void()> mark(std::vector<int>& frames) {
        return [this, &frames] { frames.push_back(currentFrame()); };
    }
    void step(int frames = 1) { harness_.step(frames); }

    testsupport::Harness harness_;
    std::shared_ptr<engine::Scene> scene_;
    std::shared_ptr<engine::Sprite> spriteOwner_;
    engine::Sprite* node_ = nullptr;
};
