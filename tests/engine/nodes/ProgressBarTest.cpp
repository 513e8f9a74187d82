/*
 * Checks which part of a sprite's picture a ProgressBar shows, for straight bars and for radial
 * sweeps, and how the progress actions move its percentage over time. The geometry tests place a
 * bar so that its drawn coordinates start at 0, collect its vertices with drawOf and reduce them
 * with extentOf to bounds, texture bounds and area. Tables of cases give the expected part as
 * fractions of the picture, which the tests scale by the bar's size. The action tests run a radial
 * bar in a scene and read the percentage after the harness has advanced time.
 */
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/action/ProgressActions.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nodes/DrawListProbe.h"
#include "tests/support/Harness.h"

using namespace engine;
using nodestest::drawOf;
using nodestest::extentOf;

namespace {

constexpr float kW = 200, kH = 100;

// A bar whose local space is the design space: x in [0, 200], y in [0, 100].
std::shared_ptr<ProgressBar> makeBar(ProgressBar::Type type, float percent) {
    auto bar = ProgressBar::create(Sprite::createWithTexture(nodestest::solidTexture(200, 100)));
    bar->setType(type);
    bar->setPosition(kW / 2, kH / 2);
    bar->setPercentage(percent);
    return bar;
}

}  // namespace

TEST(ProgressBar, BarAtQuarterCoversTheLeftQuarterOfPlaceAndPicture) {
    auto bar = makeBar(ProgressBar::Type::Bar, 25);
    // The midpoint is the point the bar grows from, and the change rate says along which axis it
    // grows. A rate of 0 keeps that axis at full length.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    EXPECT_EQ(bar->contentSize(), (Size{kW, kH}));
    const auto e = extentOf(drawOf(*bar));
    EXPECT_FLOAT_EQ(e.minX, 0);
    EXPECT_FLOAT_EQ(e.maxX, 50);
    EXPECT_FLOAT_EQ(e.minY, 0);
    EXPECT_FLOAT_EQ(e.maxY, 100);
    EXPECT_FLOAT_EQ(e.minU, 0);
    EXPECT_FLOAT_EQ(e.maxU, 0.25f);
    EXPECT_FLOAT_EQ(e.minV, 0);
    EXPECT_FLOAT_EQ(e.maxV, 1);
}

// One bar setup and the part it must show. On an axis with rate 1 the part starts at midpoint * (1
// - share) and is one share long: with midpoint 1 at 40 percent it runs from 0.6 to 1, and with
// midpoint 0.5 at 50 percent from 0.25 to 0.75.
struct BarCase {
    const char* name;
    Vec2 midpoint, rate;
    float percent;
    // Expected shown part in the unit square.
    float x0, x1, y0, y1;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages in
// place of the raw bytes.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class BarShape : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarShape, ShowsThePartMidpointAndRateChoose) {
    const BarCase& c = GetParam();
    auto bar = makeBar(ProgressBar::Type::Bar, c.percent);
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    const auto e = extentOf(drawOf(*bar));
    EXPECT_NEAR(e.minX, c.x0 * kW, 1e-3);
    EXPECT_NEAR(e.maxX, c.x1 * kW, 1e-3);
    EXPECT_NEAR(e.minY, c.y0 * kH, 1e-3);
    EXPECT_NEAR(e.maxY, c.y1 * kH, 1e-3);
    // The picture stays put: texture coordinates follow the place (v counts from the top).
    EXPECT_NEAR(e.minU, c.x0, 1e-5);
    EXPECT_NEAR(e.maxU, c.x1, 1e-5);
    // Since v counts downwards, the upper edge of the place gives the smaller v. For fromBottom y
    // runs from 0 to 0.4, so v runs from 0.6 to 1.
    EXPECT_NEAR(e.minV, 1 - c.y1, 1e-5);
    EXPECT_NEAR(e.maxV, 1 - c.y0, 1e-5);
}

// The midpoint of 0.3 in fromRight must have no effect, because its axis has rate 0. The last case
// asks for 250 percent and expects the same part as 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarShape,
    ::testing::Values(BarCase{"fromLeft", {0, 0}, {1, 0}, 40, 0, 0.4f, 0, 1},
                      BarCase{"fromRight", {1, 0.3f}, {1, 0}, 40, 0.6f, 1, 0, 1},
                      BarCase{"fromBottom", {0, 0}, {0, 1}, 40, 0, 1, 0, 0.4f},
                      BarCase{"fromTop", {0, 1}, {0, 1}, 40, 0, 1, 0.6f, 1},
                      BarCase{"centreOutHorizontal", {0.5f, 0.5f}, {1, 0}, 50, 0.25f, 0.75f, 0, 1},
                      BarCase{"centreOutBothAxes", {0.5f, 0.5f}, {1, 1}, 50, 0.25f, 0.75f, 0.25f, 0.75f},
                      BarCase{"full", {0, 0}, {1, 0}, 100, 0, 1, 0, 1},
                      BarCase{"aboveFullClamps", {0, 0}, {1, 0}, 250, 0, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressBar, EmptyBarsDrawNothing) {
    for (auto type : {ProgressBar::Type::Bar, ProgressBar::Type::Radial}) {
        for (float p : {0.0f, -20.0f}) {
            auto bar = makeBar(type, p);
            // Both inputs have to read back as 0, so -20 is clamped when stored and not just when
            // drawn.
            EXPECT_EQ(bar->percentage(), 0);
            EXPECT_TRUE(drawOf(*bar).vertices().empty());
        }
    }
    // A bar without a sprite must accept a percentage and still have no size and draw nothing.
    auto noSprite = ProgressBar::create(nullptr);
    noSprite->setPercentage(50);
    EXPECT_EQ(noSprite->contentSize(), (Size{0, 0}));
    EXPECT_TRUE(drawOf(*noSprite).vertices().empty());
}

TEST(ProgressBar, SheetRectangleAndFlipMapToThePictureNotThePlace) {
    // A 100 x 50 cell at (20, 10) of a 200 x 100 sheet, mirrored.
    auto sprite = Sprite::createWithTexture(nodestest::solidTexture(200, 100), {20, 10, 100, 50});
    sprite->setFlippedX(true);
    auto bar = ProgressBar::create(sprite);
    bar->setType(ProgressBar::Type::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(25);
    // Half the cell's size, which puts the left edge of the bar at x = 0.
    bar->setPosition(50, 25);
    const auto list = drawOf(*bar);
    const auto e = extentOf(list);
    // A quarter of the 100 wide cell is 25. The cell covers 20 to 120 on the sheet, so its
    // mirrored left quarter shows 95 to 120.
    EXPECT_FLOAT_EQ(e.maxX, 25);
    // The left quarter on screen shows the right quarter of the cell.
    EXPECT_FLOAT_EQ(e.minU, 95.0f / 200);
    EXPECT_FLOAT_EQ(e.maxU, 120.0f / 200);
    EXPECT_FLOAT_EQ(e.minV, 10.0f / 100);
    EXPECT_FLOAT_EQ(e.maxV, 60.0f / 100);
    for (const auto& v : list.vertices()) {
        // The bounds alone would also fit a picture that is not mirrored within its quarter.
        // Looking at the left edge settles the direction: it must show the cell's right edge at
        // 120.
        if (v.x == 0) {
            EXPECT_FLOAT_EQ(v.u, 120.0f / 200);
        }
    }
}

// One radial setup with the bounds and the area it must cover. The area is needed because
// different sweeps can share the same bounds, as the eighth and the quarter do.
struct RadialCase {
    const char* name;
    float percent;
    bool reverse;
    Vec2 midpoint;
    float area;  // share of the whole picture
    float x0, x1, y0, y1;
};

void PrintTo(const RadialCase& c, std::ostream* os) { *os << c.name; }

class RadialShape : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialShape, SweepsClockwiseFromTwelve) {
    const RadialCase& c = GetParam();
    auto bar = makeBar(ProgressBar::Type::Radial, c.percent);
    bar->setReverseDirection(c.reverse);
    bar->setMidpoint(c.midpoint);
    const auto list = drawOf(*bar);
    // The sweep is drawn as separate triangles, so the vertex count must be a multiple of three.
    ASSERT_EQ(list.vertices().size() % 3, 0u);
    const auto e = extentOf(list);
    // An eighth of 200 x 100 is 2500 and a quarter is 5000, although both have the same box around
    // them.
    EXPECT_NEAR(e.area, c.area * kW * kH, 0.5f);
    EXPECT_NEAR(e.minX, c.x0 * kW, 1e-2);
    EXPECT_NEAR(e.maxX, c.x1 * kW, 1e-2);
    EXPECT_NEAR(e.minY, c.y0 * kH, 1e-2);
    EXPECT_NEAR(e.maxY, c.y1 * kH, 1e-2);
    // Every vertex shows the picture at its own place.
    for (const auto& v : list.vertices()) {
        EXPECT_NEAR(v.u, v.x / kW, 1e-5);
        EXPECT_NEAR(v.v, 1 - v.y / kH, 1e-5);
    }
}

// The angle is measured in the unit square, not in pixels. An eighth therefore ends at the
// picture's corner, and its triangle has the area 0.5 * 0.5 / 2 = 0.125; 45 degrees in pixels
// would stop at x = 150 and cover only half of that. With the midpoint on the bottom edge, a
// quarter turn from twelve to three covers the whole right half.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadialShape,
    ::testing::Values(
        RadialCase{"quarterIsUpperRight", 25, false, {0.5f, 0.5f}, 0.25f, 0.5f, 1, 0.5f, 1},
        RadialCase{"eighthIsTopRightTriangle", 12.5f, false, {0.5f, 0.5f}, 0.125f, 0.5f, 1, 0.5f, 1},
        RadialCase{"halfIsRightHalf", 50, false, {0.5f, 0.5f}, 0.5f, 0.5f, 1, 0, 1},
        RadialCase{"threeQuarters", 75, false, {0.5f, 0.5f}, 0.75f, 0, 1, 0, 1},
        RadialCase{"full", 100, false, {0.5f, 0.5f}, 1, 0, 1, 0, 1},
        RadialCase{"reverseQuarterIsUpperLeft", 25, true, {0.5f, 0.5f}, 0.25f, 0, 0.5f, 0.5f, 1},
        RadialCase{"offCentreMidpoint", 25, false, {0.5f, 0}, 0.5f, 0.5f, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressBar, TakesColourAndOpacityOfBarAndSprite) {
    auto bar = makeBar(ProgressBar::Type::Bar, 100);
    bar->sprite()->setOpacity(128);
    bar->setColor({255, 0, 100});
    bar->setOpacity(128);
    const auto list = drawOf(*bar);
    ASSERT_FALSE(list.vertices().empty());
    const Color4B c = list.vertices()[0].color;
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 100);
    // The two opacities multiply: 128 * 128 / 255 is about 64.
    EXPECT_EQ(c.a, 64);
}

// --- progress actions ------------------------------------------------------------------

class ProgressActions : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = Scene::create();
        // The fixture keeps only a plain pointer, since the scene owns the bar. The local scene
        // handle ends with this method, so the bar relies on the harness holding the scene that
        // run receives.
        bar = scene->addChild(makeBar(ProgressBar::Type::Radial, 10));
        h.run(scene);
    }
    testsupport::Harness h;
    ProgressBar* bar = nullptr;
};

TEST_F(ProgressActions, ProgressToStartsFromTheCurrentPercentage) {
    bar->runAction(progressTo(1.0f, 50));
    h.advance(0.5f);
    // Halfway from 10 to 50 is 30. A start from 0 would give 25 and fail.
    EXPECT_NEAR(bar->percentage(), 30, 0.5f);
    h.advance(0.5f);
    EXPECT_FLOAT_EQ(bar->percentage(), 50);
    EXPECT_FALSE(bar->hasRunningAction());
}

TEST_F(ProgressActions, ZeroDurationTakesEffectInTheNextFrame) {
    bar->runAction(progressFromTo(0, 100, 20));
    // Starting an action does not apply it, even with no duration. The old value stays until a
    // frame steps the action.
    EXPECT_FLOAT_EQ(bar->percentage(), 10);
    h.step();
    EXPECT_FLOAT_EQ(bar->percentage(), 20);
}

TEST_F(ProgressActions, RepeatedFillAndResetLoopsOncePerSecond) {
    // The reset takes no time, so one round lasts exactly the 1 s of the fill. The checks fall at
    // 0.5, 1.5 and 1.75 s, and a tolerance of 1 percent means the loop may drift by no more than
    // 0.01 s.
    bar->runAction(repeatForever(sequence(progressFromTo(1.0f, 0, 100), progressFromTo(0, 100, 0))));
    h.advance(0.5f);
    EXPECT_NEAR(bar->percentage(), 50, 1);
    h.advance(1.0f);
    EXPECT_NEAR(bar->percentage(), 50, 1);
    h.advance(0.25f);
    EXPECT_NEAR(bar->percentage(), 75, 1);
}

// A plain node has no percentage to change. The action must still run its 0.5 s and end, so that
// sequences containing it keep their timing.
TEST(ProgressActionsOnOtherNodes, OnlyTakeTheirTime) {
    testsupport::Harness h;
    auto scene = Scene::create();
    auto* plain = scene->addChild(Node::create());
    h.run(scene);
    plain->runAction(progressTo(0.5f, 80));
    h.advance(0.5f);
    EXPECT_FALSE(plain->hasRunningAction());
}
