#include <gtest/gtest.h>

#include "engine/render/null/NullRenderer.h"
#include "engine/scene/PaintLayer.h"
#include "tests/engine/render/GlFixture.h"

namespace rendertest {
namespace {

using engine::PaintLayer;
using engine::Sprite;

class RenderTarget : public GlTest {
protected:
    // A 400 x 200 layer at (100, 50) of the screen, one texel a unit.
    PaintLayer* openLayer() {
        auto scene = runScene();
        layer_ = scene->addChild(PaintLayer::create({400, 200}));
        layer_->setPosition(100, 50);
        return layer_;
    }
    Sprite* paint(engine::Color4B colour, float x, float y, float size = 20) {
        auto s = layer_->addChild(
            Sprite::createWithTexture(solidTexture(static_cast<int>(size), static_cast<int>(size), colour)));
        s->setPosition(x, y);
        return s;
    }
    // The target's texel (x, y) from its bottom-left, as this renderer reads it back.
    Color4B texel(engine::Renderer& r, int x, int y) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!r.readTarget(*layer_->target(), rgba, w, h) || x < 0 || y < 0 || x >= w || y >= h)
            return {1, 2, 3, 4};
        const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    PaintLayer* layer_ = nullptr;
};

TEST_F(RenderTarget, WhatIsDrawnIntoItReadsBackAndShowsWhereTheLayerIs) {
    openLayer();
    paint(kRed, 50, 50);
    paint(kGreen, 300, 150);
    frame();
    EXPECT_EQ(layer_->target()->width(), 400);
    EXPECT_EQ(layer_->target()->height(), 200);
    EXPECT_TRUE(near(texel(renderer(), 50, 50), kRed));
    EXPECT_TRUE(near(texel(renderer(), 300, 150), kGreen));
    EXPECT_TRUE(near(texel(renderer(), 200, 100), {0, 0, 0, 0})) << "a new target is transparent";
    EXPECT_TRUE(near(at(150, 100), kRed));
    EXPECT_TRUE(near(at(400, 200), kGreen));
    EXPECT_TRUE(near(at(300, 150), kBlack));
}

TEST_F(RenderTarget, EachChildIsPaintedOnceAndTheFrameCostsTheSameAtTheHundredthChild) {
    openLayer();
    Sprite* first = paint(kRed, 50, 50);
    frame();
    const auto oneChild = renderer().lastFrameStats();
    // Moved after it was painted: the painting keeps it where it was.
    first->setPosition(350, 150);
    for (int i = 0; i < 100; ++i)
        paint(kBlue, 100 + static_cast<float>(i), 100);
    frame();
    frame();
    const auto manyChildren = renderer().lastFrameStats();
    EXPECT_EQ(manyChildren.drawCalls, oneChild.drawCalls - 1) << "the frame after: the layer's quad alone";
    EXPECT_EQ(manyChildren.triangles, 2u);
    EXPECT_TRUE(near(texel(renderer(), 50, 50), kRed));
    EXPECT_TRUE(near(texel(renderer(), 350, 150), {0, 0, 0, 0}));
    EXPECT_TRUE(near(at(150, 100), kRed));
    EXPECT_TRUE(near(at(250, 150), kBlue));
}

TEST_F(RenderTarget, RemovingChildrenPaintsTheRestAgain) {
    openLayer();
    paint(kRed, 50, 50);
    Sprite* second = paint(kGreen, 300, 150);
    frame();
    layer_->removeChild(second);
    frame();
    EXPECT_TRUE(near(texel(renderer(), 50, 50), kRed));
    EXPECT_TRUE(near(texel(renderer(), 300, 150), {0, 0, 0, 0}));
    layer_->removeAllChildren();
    frame();
    EXPECT_TRUE(near(texel(renderer(), 50, 50), {0, 0, 0, 0}));
    EXPECT_TRUE(near(at(150, 100), kBlack));
}

TEST_F(RenderTarget, AfterALostContextANewRendererPaintsEverythingAgain) {
    openLayer();
    paint(kRed, 50, 50);
    frame();
    paint(kGreen, 300, 150);
    frame();
    // The context's contents are gone; a renderer made for it starts from nothing.
    renderer().abandonContext();
    std::string error;
    auto fresh = engine::Gles2Renderer::create(&error);
    ASSERT_TRUE(fresh) << error;
    fresh->setViewport(1136, 640, {0, 0}, {1136, 640});
    engine::DrawList list;
    director_.buildDrawList(list);
    fresh->drawFrame(list, kBlack);
    EXPECT_TRUE(near(texel(*fresh, 50, 50), kRed));
    EXPECT_TRUE(near(texel(*fresh, 300, 150), kGreen));
    std::vector<std::uint8_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(fresh->readPixels(shown, w, h));
    const std::size_t i = (static_cast<std::size_t>(h - 1 - 200) * w + 400) * 4;
    EXPECT_TRUE(near({shown[i], shown[i + 1], shown[i + 2], shown[i + 3]}, kGreen));
}

// Without pixels the layer still hands each child to the renderer once.
TEST(PaintLayerList, ARendererThatCountsGetsEachChildOnceAndAFrameNeverDrawnIsPaintedLater) {
    auto layer = PaintLayer::create({100, 100});
    auto dab = [&] {
        layer->addChild(Sprite::createWithTexture(solidTexture(4, 4, kRed)))->setPosition(10, 10);
    };
    auto paintedQuads = [](const engine::DrawList& l) { return l.targetVertices().size() / 6; };
    engine::NullRenderer null;
    engine::DrawList list;
    dab();
    dab();
    layer->visit(list, {}, 255);
    EXPECT_EQ(paintedQuads(list), 2u);
    ASSERT_EQ(list.targetPasses().size(), 1u);
    EXPECT_TRUE(list.targetPasses()[0].clear) << "the first painting starts from a clear target";
    null.drawFrame(list, kBlack);
    dab();
    list.clear();
    layer->visit(list, {}, 255);
    EXPECT_EQ(paintedQuads(list), 1u);
    EXPECT_FALSE(list.targetPasses()[0].clear);
    // Built, never drawn: the next frame paints that child still.
    dab();
    list.clear();
    layer->visit(list, {}, 255);
    list.clear();
    layer->visit(list, {}, 255);
    EXPECT_EQ(paintedQuads(list), 2u);
    null.drawFrame(list, kBlack);
    list.clear();
    layer->visit(list, {}, 255);
    EXPECT_TRUE(list.targetPasses().empty()) << "nothing new, nothing painted";
    EXPECT_EQ(list.commands().size(), 1u) << "the painting, drawn once";
}

}  // namespace
}  // namespace rendertest
