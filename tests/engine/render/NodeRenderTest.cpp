/*
 * Renders progress bars, clipping nodes and particles through the real GL path and judges them by
 * single pixels read back. Each test builds a scene, places its nodes at positions that make their
 * edges easy to work out, runs frame, and then probes points on both sides of those edges.
 * Untouched background reads as black, so black means that nothing was drawn there. The particle
 * test runs many frames because its picture builds up over time.
 */
#include <gtest/gtest.h>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/ProgressBar.h"
#include "tests/engine/render/GlFixture.h"

namespace rendertest {
namespace {

using engine::ClippingNode;
using engine::ProgressBar;
using engine::Sprite;

using NodeRender = GlTest;

TEST_F(NodeRender, BarAtAQuarterShowsTheLeftQuarter) {
    auto scene = runScene();
    auto bar = scene->addChild(ProgressBar::create(Sprite::createWithTexture(solidTexture(100, 40, kGreen))));
    bar->setType(ProgressBar::Type::Bar);
    // The midpoint is the fixed end of the bar and the change rate picks the axes that follow the
    // percentage. Here the left edge stays put and only the width changes: 25% of 100 ends at x
    // 275, between the probes at 273 and 278.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(25);
    bar->setPosition(300, 300);  // spans x 250 to 350
    frame();
    EXPECT_TRUE(near(at(251, 300), kGreen));
    EXPECT_TRUE(near(at(273, 318), kGreen));
    EXPECT_TRUE(near(at(278, 300), kBlack));
    EXPECT_TRUE(near(at(340, 300), kBlack));
}

// The flags say which quadrants of the image must be visible at that percentage.
struct Sweep {
    const char* name;
    float percent;
    bool upperRight, lowerRight, lowerLeft, upperLeft;
};
void PrintTo(const Sweep& s, std::ostream* os) { *os << s.name; }

// GlTest is already a GoogleTest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RadialRender : public GlTest, public ::testing::WithParamInterface<Sweep> {};

TEST_P(RadialRender, SweepsClockwiseFromTwelve) {
    const Sweep& s = GetParam();
    auto scene = runScene();
    auto bar =
        scene->addChild(ProgressBar::create(Sprite::createWithTexture(solidTexture(100, 100, kGreen))));
    bar->setType(ProgressBar::Type::Radial);
    bar->setPercentage(s.percent);
    bar->setPosition(300, 300);
    frame();
    auto want = [](bool on) { return on ? kGreen : kBlack; };
    // The probes sit in the middle of each 50 x 50 quadrant. The sweep edge at a multiple of 25%
    // runs along the lines between quadrants, so no probe is near it.
    EXPECT_TRUE(near(at(325, 325), want(s.upperRight))) << "upper right";
    EXPECT_TRUE(near(at(325, 275), want(s.lowerRight))) << "lower right";
    EXPECT_TRUE(near(at(275, 275), want(s.lowerLeft))) << "lower left";
    EXPECT_TRUE(near(at(275, 325), want(s.upperLeft))) << "upper left";
}

INSTANTIATE_TEST_SUITE_P(Cases, RadialRender,
                         ::testing::Values(Sweep{"none", 0, false, false, false, false},
                                           Sweep{"quarter", 25, true, false, false, false},
                                           Sweep{"half", 50, true, true, false, false},
                                           Sweep{"threeQuarters", 75, true, true, true, false},
                                           Sweep{"full", 100, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 200 x 200 stencil at (300, 300) whose left half is opaque and right half clear, over
// a 400 x 400 child covering x and y from 100 to 500.
engine::TexturePtr halfOpaque() {
    const int n = 200;
    // The pixels start as opaque white and only the alpha byte of the right half is cleared. The
    // colour is the same on both sides, so a difference in clipping can come only from alpha.
    std::vector<std::uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = n / 2; x < n; ++x)
            px[(y * n + x) * 4 + 3] = 0;
    return std::make_shared<engine::Texture>(n, n, std::move(px), "half");
}

struct ClipNodeCase {
    const char* name;
    bool inverted;
    bool hideStencil;
    bool noStencil;
    bool opaquePart, clearPart, outside;  // where the child shows
};
void PrintTo(const ClipNodeCase& c, std::ostream* os) { *os << c.name; }

class ClippingNodeRender : public GlTest, public ::testing::WithParamInterface<ClipNodeCase> {};

TEST_P(ClippingNodeRender, ChildrenShowUnderTheStencilsOpaquePixels) {
    const ClipNodeCase& c = GetParam();
    auto scene = runScene();
    auto clip =
        c.noStencil ? ClippingNode::create() : ClippingNode::create(Sprite::createWithTexture(halfOpaque()));
    // A clipping node made without a stencil has none to position or hide, so these calls are
    // limited to the other cases.
    if (!c.noStencil) {
        clip->stencil()->setPosition(300, 300);
        clip->stencil()->setVisible(!c.hideStencil);
    }
    clip->setInverted(c.inverted);
    scene->addChild(clip);
    clip->addChild(Sprite::createWithTexture(solidTexture(400, 400, kGreen)))->setPosition(300, 300);
    frame();
    auto want = [](bool on) { return on ? kGreen : kBlack; };
    // The stencil spans x 200 to 400 and changes from opaque to clear at 300, while the child
    // reaches 500. The three probes therefore fall in the opaque half, in the clear half, and
    // beyond the stencil but still on the child.
    EXPECT_TRUE(near(at(250, 300), want(c.opaquePart))) << "under the opaque half";
    EXPECT_TRUE(near(at(350, 300), want(c.clearPart))) << "under the clear half";
    EXPECT_TRUE(near(at(450, 300), want(c.outside))) << "outside the stencil";
}

// Inverting swaps shown and hidden at each probe. A hidden stencil behaves like a missing one:
// nothing shows normally and the whole child shows when inverted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClippingNodeRender,
    ::testing::Values(ClipNodeCase{"plain", false, false, false, true, false, false},
                      ClipNodeCase{"inverted", true, false, false, false, true, true},
                      ClipNodeCase{"hiddenStencil", false, true, false, false, false, false},
                      ClipNodeCase{"hiddenStencilInverted", true, true, false, true, true, true},
                      ClipNodeCase{"noStencil", false, false, true, false, false, false},
                      ClipNodeCase{"noStencilInverted", true, false, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeRender, NestedClippingNodesClipByBoth) {
    auto scene = runScene();
    // Outer: the left half of the frame; inner: the bottom half.
    auto outer =
        scene->addChild(ClippingNode::create(Sprite::createWithTexture(solidTexture(568, 640, kWhite))));
    outer->stencil()->setPosition(284, 320);
    auto inner =
        outer->addChild(ClippingNode::create(Sprite::createWithTexture(solidTexture(1136, 320, kWhite))));
    inner->stencil()->setPosition(568, 160);
    inner->addChild(Sprite::createWithTexture(solidTexture(1136, 640, kGreen)))->setPosition(568, 320);
    frame();
    // One probe for each quarter of the frame. Only the lower left lies in both stencils; the next
    // two lie in just one, so they would turn green if either clip replaced the other instead of
    // adding to it.
    EXPECT_TRUE(near(at(100, 100), kGreen));
    EXPECT_TRUE(near(at(100, 500), kBlack));
    EXPECT_TRUE(near(at(1000, 100), kBlack));
    EXPECT_TRUE(near(at(1000, 500), kBlack));
}

TEST_F(NodeRender, AdditiveParticlesBrightenWhatIsBelow) {
    auto scene = runScene();
    scene->addChild(Sprite::createWithTexture(solidTexture(200, 200, {200, 0, 0, 255})))
        ->setPosition(300, 300);
    auto e = scene->addChild(engine::ParticleEmitter::create());
    e->setTexture(solidTexture(8, 8, kWhite));
    e->setPosition(300, 300);
    // With no speed, gravity or variance, the particles pile up on one spot at a fixed size of 30,
    // so the only thing that changes at the centre is how many overlap.
    e->setSpeed(0);
    e->setSpeedVariance(0);
    e->setGravity({0, 0});
    e->setPositionVariance({0, 0});
    e->setStartSize(30);
    e->setStartSizeVariance(0);
    e->setEndSize(30);
    e->setEndSizeVariance(0);
    e->setStartColor({0, 0.5f, 0, 1});
    e->setStartColorVariance({0, 0, 0, 0});
    e->setEndColor({0, 0.5f, 0, 1});
    e->setEndColorVariance({0, 0, 0, 0});
    // The life outlasts the thirty frames below, so no particle fades out or dies before the pixel
    // is read.
    e->setLife(10);
    e->setLifeVariance(0);
    e->setBlendAdditive(true);
    for (int i = 0; i < 30; ++i)
        frame();
    const Color4B c = at(300, 300);
    // The particles carry no red, so the sprite's 200 must remain, less a little rounding. One
    // particle adds about 128 green and more of them add further, so green has only a lower limit.
    EXPECT_GE(c.r, 197) << "red stays: " << c;
    EXPECT_GE(c.g, 120) << "green adds on: " << c;
    // This point is 50 from the centre each way and the particles reach 15, so it shows the sprite
    // alone.
    EXPECT_TRUE(near(at(250, 250), {200, 0, 0, 255})) << "away from the particles";
}

}  // namespace
}  // namespace rendertest
