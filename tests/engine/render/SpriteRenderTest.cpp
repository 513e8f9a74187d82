/*
 * Draws sprites through a full scene frame and compares pixels with values worked out by hand,
 * covering placement, orientation, blending, batching, scene fades and read-back. The table-driven
 * tests share one pattern: a row sets the sprite's properties, one frame is rendered, and probes
 * are read with y counted upwards as in the design space. The batching tests also read the
 * renderer's statistics, which describe the latest frame and so must be read before another is
 * drawn. The last test skips the scene and hands a draw list to the renderer directly.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/GlFixture.h"

namespace rendertest {
namespace {

using engine::BlendMode;
using engine::Sprite;
using engine::Vec2;

struct Placement {
    const char* name;
    Vec2 anchor;
    Vec2 position;
    float scale;
    // Edges of the expected rectangle in design units, with y upwards.
    float minX, minY, maxX, maxY;  // where the 40 x 20 image must land
};
void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }

class SpritePlacement : public GlTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(SpritePlacement, LandsWherePositionAnchorAndScaleSay) {
    const Placement& p = GetParam();
    auto scene = runScene();
    auto s = scene->addChild(Sprite::createWithTexture(solidTexture(40, 20, kRed)));
    s->setAnchorPoint(p.anchor);
    s->setPosition(p.position);
    s->setScale(p.scale);
    frame();
    // Four probes lie just inside the corners and four just outside the edges, so a shift, a wrong
    // scale or a swapped axis fails at least one of them.
    EXPECT_TRUE(near(at(p.minX + 1, p.minY + 1), kRed));
    EXPECT_TRUE(near(at(p.maxX - 1, p.maxY - 1), kRed));
    EXPECT_TRUE(near(at(p.minX + 1, p.maxY - 1), kRed));
    EXPECT_TRUE(near(at(p.maxX - 1, p.minY + 1), kRed));
    EXPECT_TRUE(near(at(p.minX - 2, p.minY + 1), kBlack));
    EXPECT_TRUE(near(at(p.maxX + 1, p.maxY - 1), kBlack));
    EXPECT_TRUE(near(at(p.minX + 1, p.minY - 2), kBlack));
    EXPECT_TRUE(near(at(p.maxX - 1, p.maxY + 1), kBlack));
}

// An edge is the position less anchor times scaled size. For offCentre, minX = 400 - 0.25 * 40 =
// 390 and minY = 300 - 0.75 * 20 = 285; for scaled, minX = 300 - 0.5 * 80 = 260.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    ::testing::Values(Placement{"centre", {0.5f, 0.5f}, {100, 100}, 1, 80, 90, 120, 110},
                      Placement{"bottomLeft", {0, 0}, {100, 100}, 1, 100, 100, 140, 120},
                      Placement{"topRight", {1, 1}, {100, 100}, 1, 60, 80, 100, 100},
                      Placement{"scaled", {0.5f, 0.5f}, {300, 200}, 2, 260, 180, 340, 220},
                      Placement{"offCentre", {0.25f, 0.75f}, {400, 300}, 1, 390, 285, 430, 305}),
    [](const auto& info) { return std::string(info.param.name); });

// A 40 x 40 image whose quadrants differ: top-left red, top-right green, bottom-left blue,
// bottom-right white.
engine::TexturePtr quadrantTexture() {
    const int n = 40;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Image rows run from the top down, so a small y is the upper half here, unlike in the
            // scene.
            const bool top = y < n / 2, left = x < n / 2;
            const Color4B c = top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
            std::uint8_t* p = &px[(y * n + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return std::make_shared<engine::Texture>(n, n, std::move(px), "quadrants");
}

struct Orientation {
    const char* name;
    bool flipX, flipY;
    float rotation;
    // The colour expected in each screen quadrant after flipping and turning, not the place it had
    // in the image.
    Color4B topLeft, topRight, bottomLeft, bottomRight;  // on screen
};
void PrintTo(const Orientation& c, std::ostream* os) { *os << c.name; }

class SpriteOrientation : public GlTest, public ::testing::WithParamInterface<Orientation> {};

TEST_P(SpriteOrientation, FlipsAndTurnsClockwiseForPositiveAngles) {
    const Orientation& o = GetParam();
    auto scene = runScene();
    auto s = scene->addChild(Sprite::createWithTexture(quadrantTexture()));
    s->setPosition(200, 200);
    s->setFlippedX(o.flipX);
    s->setFlippedY(o.flipY);
    s->setRotation(o.rotation);
    frame();
    // Each probe is 10 from the centre on both axes, the middle of a 20 x 20 quadrant. Quarter
    // turns carry one such middle onto another, so no probe comes close to a colour border.
    EXPECT_TRUE(near(at(190, 210), o.topLeft)) << "top-left";
    EXPECT_TRUE(near(at(210, 210), o.topRight)) << "top-right";
    EXPECT_TRUE(near(at(190, 190), o.bottomLeft)) << "bottom-left";
    EXPECT_TRUE(near(at(210, 190), o.bottomRight)) << "bottom-right";
}

// At 90 the image's lower left blue moves to the upper left, which is a clockwise turn. The last
// row fixes the order: flipping first and then turning gives white, green, blue, red, while
// turning first would give red, blue, green, white.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteOrientation,
    ::testing::Values(Orientation{"upright", false, false, 0, kRed, kGreen, kBlue, kWhite},
                      Orientation{"flipX", true, false, 0, kGreen, kRed, kWhite, kBlue},
                      Orientation{"flipY", false, true, 0, kBlue, kWhite, kRed, kGreen},
                      Orientation{"clockwise90", false, false, 90, kBlue, kRed, kWhite, kGreen},
                      Orientation{"counterClockwise90", false, false, -90, kGreen, kWhite, kRed, kBlue},
                      Orientation{"half", false, false, 180, kWhite, kBlue, kGreen, kRed},
                      Orientation{"flipXThenClockwise90", true, false, 90, kWhite, kGreen, kBlue, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

struct Blend {
    const char* name;
    Color4B below;
    Color4B image;  // the top sprite's pixels (alpha included)
    // Applied on top of the image's own alpha, so the two multiply.
    std::uint8_t opacity;
    BlendMode mode;
    Color4B want;
};
void PrintTo(const Blend& c, std::ostream* os) { *os << c.name; }

class SpriteBlending : public GlTest, public ::testing::WithParamInterface<Blend> {};

TEST_P(SpriteBlending, MixesWithWhatIsBelow) {
    const Blend& b = GetParam();
    auto scene = runScene();
    auto below = scene->addChild(Sprite::createWithTexture(solidTexture(100, 100, b.below)));
    below->setPosition(300, 300);
    auto top = scene->addChild(Sprite::createWithTexture(solidTexture(50, 50, b.image)));
    top->setPosition(300, 300);
    top->setOpacity(b.opacity);
    top->setBlendMode(b.mode);
    frame();
    EXPECT_TRUE(near(at(300, 300), b.want));
    // The lower sprite spans 250 to 350 and the upper one 275 to 325, so only the lower one covers
    // this point.
    EXPECT_TRUE(near(at(260, 260), b.below)) << "outside the top sprite";
}

// Normal mode mixes by alpha: white at 128 over red keeps red at 255 and lifts the others to 128.
// Image alpha and opacity multiply, so 128 and 128 over black give 255 * (128 / 255) * (128 /
// 255), about 64. Additive mode leaves what is below at full strength: 200 * 128 / 255 adds about
// 100 green to the red of 100. Sums stop at 255, so 200 + 200 gives full red.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteBlending,
    ::testing::Values(
        Blend{"opaque", kRed, kWhite, 255, BlendMode::Normal, kWhite},
        Blend{"halfOpacity", kRed, kWhite, 128, BlendMode::Normal, {255, 128, 128, 255}},
        Blend{"invisible", kRed, kWhite, 0, BlendMode::Normal, kRed},
        Blend{"halfImageAlpha", kRed, {255, 255, 255, 128}, 255, BlendMode::Normal, {255, 128, 128, 255}},
        Blend{"alphaTimesOpacity", kBlack, {255, 255, 255, 128}, 128, BlendMode::Normal, {64, 64, 64, 255}},
        Blend{"additive", {128, 0, 0, 255}, {0, 128, 0, 255}, 255, BlendMode::Additive, {128, 128, 0, 255}},
        Blend{
            "additiveHalf", {100, 0, 0, 255}, {0, 200, 0, 255}, 128, BlendMode::Additive, {100, 100, 0, 255}},
        Blend{"additiveSaturates", {200, 0, 0, 255}, {200, 0, 0, 255}, 255, BlendMode::Additive, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

using SpriteRender = GlTest;

TEST_F(SpriteRender, ColourTintsTheImage) {
    auto scene = runScene();
    auto s = scene->addChild(Sprite::createWithTexture(solidTexture(20, 20, kWhite)));
    s->setPosition(50, 50);
    // The tint multiplies each channel, so a white image takes on exactly this colour.
    s->setColor({0, 255, 0});
    frame();
    EXPECT_TRUE(near(at(50, 50), kGreen));
}

TEST_F(SpriteRender, HundredSpritesOfOneTextureAreOneDrawCall) {
    auto scene = runScene();
    // Created once outside the loop: the sprites can share a draw call because they share this one
    // texture. Two triangles each make the 200 counted below.
    auto texture = solidTexture(8, 8, kGreen);
    for (int i = 0; i < 100; ++i) {
        auto s = scene->addChild(Sprite::createWithTexture(texture));
        s->setPosition(10.0f + (i % 10) * 20.0f, 10.0f + (i / 10) * 20.0f);
    }
    frame();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer().lastFrameStats().triangles, 200u);
    EXPECT_TRUE(near(at(10, 10), kGreen));
    EXPECT_TRUE(near(at(190, 190), kGreen));
    // The sprites are 8 wide and 20 apart, so the first ends at 14 and the next starts at 26.
    EXPECT_TRUE(near(at(20, 20), kBlack)) << "between sprites";
}

TEST_F(SpriteRender, AlternatingTexturesDrawInOrder) {
    auto scene = runScene();
    auto red = solidTexture(8, 8, kRed), blue = solidTexture(8, 8, kBlue);
    for (int i = 0; i < 10; ++i) {
        // Each sprite half covers the previous one: order matters.
        auto s = scene->addChild(Sprite::createWithTexture(i % 2 ? blue : red));
        s->setPosition(100.0f + i * 4.0f, 100.0f);
    }
    frame();
    // Neighbours in the order differ in texture, so none can be merged. Grouping by colour would
    // need only 2 calls but would put the overlaps in the wrong order.
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 10u);
    // Sprite i spans x from 96 + 4i to 104 + 4i. Sprite 0 is alone at 97, sprite 1 lies on top at
    // 103, and sprite 2 on top at 107.
    EXPECT_TRUE(near(at(97, 100), kRed));
    EXPECT_TRUE(near(at(103, 100), kBlue));  // sprite 1 over sprite 0
    EXPECT_TRUE(near(at(107, 100), kRed));   // sprite 2 over sprite 1
}

TEST_F(SpriteRender, FadeTransitionDarkensOldThenNewScene) {
    auto first = runScene();
    first->addChild(Sprite::createWithTexture(solidTexture(1136, 640, kRed)))->setPosition(568, 320);
    frame();
    ASSERT_TRUE(near(at(568, 320), kRed));
    auto second = engine::Scene::create();
    second->addChild(Sprite::createWithTexture(solidTexture(1136, 640, kGreen)))->setPosition(568, 320);
    director_.replaceSceneWithFade(second, 1.0f);
    frame();  // the fade starts at the end of this frame
    // The fade lasts 60 frames: the old scene darkens to black over the first 30 and the new one
    // brightens over the last 30. Frame 15 is thus halfway through the first part and frame 45
    // halfway through the second, both near 128. Brightness moves about 8.5 a frame, so the
    // tolerance of 12 allows for being one frame off.
    for (int i = 0; i < 15; ++i)
        frame();
    EXPECT_TRUE(near(at(568, 320), {128, 0, 0, 255}, 12)) << "old scene half dark at a quarter";
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_TRUE(near(at(568, 320), {0, 128, 0, 255}, 12)) << "new scene half dark at three quarters";
    // Frame 65 is past the end, so the new scene must be at full brightness.
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_TRUE(near(at(568, 320), kGreen));
}

TEST_F(SpriteRender, ReadBackIsTopRowFirst) {
    engine::DrawList list;
    addRect(list, 0, 320, 1136, 640, kBlue);  // upper half in design space
    draw(list);
    EXPECT_EQ(width_, 1136);
    EXPECT_EQ(height_, 640);
    // Indexes the pixel buffer directly, because at counts y from the bottom and would hide the
    // row order being tested. The blue upper half must therefore begin at row 0.
    auto raw = [&](int x, int row) {
        const std::size_t i = (static_cast<std::size_t>(row) * width_ + x) * 4;
        return Color4B{pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    };
    EXPECT_TRUE(near(raw(5, 0), kBlue));
    EXPECT_TRUE(near(raw(5, 639), kBlack));
}

}  // namespace
}  // namespace rendertest
