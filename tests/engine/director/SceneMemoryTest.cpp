#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"
#include "tests/support/Resident.h"

using namespace engine;

namespace {

// A scene holding 16 MB in blocks of 1 MB, as its decoded images would.
std::shared_ptr<Scene> heavyScene() {
    auto scene = Scene::create();
    auto blocks = std::make_shared<std::vector<std::vector<char>>>();
    for (int i = 0; i < 16; ++i)
        blocks->emplace_back(1 << 20, static_cast<char>(i + 1));
    scene->schedule([blocks] {}, 1000.0f, "hold");
    return scene;
}

struct SceneChange {
    const char* name;
    float fade;
};

class MemoryAfterSceneChange : public ::testing::TestWithParam<SceneChange> {};

// Decodes 16 MB at its first frame, as a scene's images are decoded at their first draw,
// and frees it again as an upload does.
class DecodingRenderer : public Renderer {
public:
    void setViewport(int, int, Vec2, Size) override {}
    void drawFrame(const DrawList&, Color4B) override {
        if (drawn_++) return;
        std::vector<std::unique_ptr<char[]>> buffers;
        for (int i = 0; i < 16; ++i) {
            buffers.emplace_back(new char[1 << 20]);
            std::fill_n(buffers.back().get(), 1 << 20, static_cast<char>(i + 1));
        }
    }
    FrameStats lastFrameStats() const override { return {}; }
    const char* name() const override { return "decoding"; }

private:
    int drawn_ = 0;
};

}  // namespace

TEST_P(MemoryAfterSceneChange, TheOldScenesMemoryGoesBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the sanitizers' allocator and other C libraries keep a heap of their own";
#endif
    testsupport::Harness h;
    h.run(heavyScene());
    h.step();
    const long holding = testsupport::residentMb();
    if (GetParam().fade > 0)
        h.director().replaceSceneWithFade(Scene::create(), GetParam().fade);
    else
        h.director().replaceScene(Scene::create());
    h.advance(1.0f);
    EXPECT_LT(testsupport::residentMb(), holding - 12);
}

INSTANTIATE_TEST_SUITE_P(Changes, MemoryAfterSceneChange,
                         ::testing::Values(SceneChange{"AtOnce", 0.0f}, SceneChange{"ThroughAFade", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Started without a fade, a scene's images come after the old scene was released: what their
// decoding freed is given back after the first draw too, not held until the next change.
TEST(MemoryAfterFirstDraw, WhatDecodingFreedGoesBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the sanitizers' allocator and other C libraries keep a heap of their own";
#endif
    testsupport::Harness h;
    DecodingRenderer decoding;
    h.director().setRenderer(&decoding);
    const long before = testsupport::residentMb();
    h.run(Scene::create());
    h.step();
    EXPECT_LT(testsupport::residentMb(), before + 4);
    h.director().setRenderer(nullptr);
}
