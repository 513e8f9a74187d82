/*
 * Checks how a sheet is cut into frames and how an animation plays them on a sprite over time. The
 * fixture runs a sprite with its own 30 x 30 image, and pour() builds a four-frame animation from
 * a wider sheet. Tests advance the harness and read the sprite's texture and texture rectangle,
 * whose x offset identifies the frame shown.
 */
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/scene/FrameAnimation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/nodes/DrawListProbe.h"
#include "tests/support/Harness.h"

using namespace engine;

TEST(FrameAnimation, GridIsCutRowByRowFromTheTopLeft) {
    auto sheet = nodestest::solidTexture(150, 80);
    const Animation a = Animation::fromGrid(sheet, 3, 2, {50, 40}, 5, 0.2f);
    ASSERT_EQ(a.frames.size(), 5u);
    EXPECT_EQ(a.frames[0], (Rect{0, 0, 50, 40}));
    EXPECT_EQ(a.frames[2], (Rect{100, 0, 50, 40}));
    // Three cells fill a row, so frame 3 starts the second row at y 40 and frame 4 sits one cell
    // to its right. Five frames of 0.2 s last 1 s.
    EXPECT_EQ(a.frames[3], (Rect{0, 40, 50, 40}));
    EXPECT_EQ(a.frames[4], (Rect{50, 40, 50, 40}));
    EXPECT_FLOAT_EQ(a.duration(), 1.0f);
    // More cells asked for than the grid holds.
    EXPECT_EQ(Animation::fromGrid(sheet, 3, 2, {50, 40}, 9, 0.2f).frames.size(), 6u);
    EXPECT_TRUE(Animation::fromGrid(sheet, 0, 2, {50, 40}, 4, 0.2f).frames.empty());
}

class AnimateOnSprite : public ::testing::Test {
protected:
    // The sheet is exactly four frames of 72 wide, and the original image has another size, so
    // texture and size both show which one is in use.
    void SetUp() override {
        sheet = nodestest::solidTexture(288, 180);
        original = nodestest::solidTexture(30, 30);
        auto scene = Scene::create();
        sprite = scene->addChild(Sprite::createWithTexture(original));
        h.run(scene);
    }
    // Four 72 x 180 frames side by side, 0.2 s each.
    Animation pour(int loops = 1, bool restore = false) const {
        Animation a = Animation::fromGrid(sheet, 4, 1, {72, 180}, 4, 0.2f);
        a.loops = loops;
        a.restoreOriginalFrame = restore;
        return a;
    }
    // Frame n starts at x 72 n, so 0, 72, 144 and 216 stand for frames 0 to 3.
    float shownX() const { return sprite->textureRect().origin.x; }

    testsupport::Harness h;
    TexturePtr sheet, original;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateOnSprite, FrameIShowsFromIDelaysOn) {
    sprite->runAction(animate(pour(2)));
    EXPECT_EQ(sprite->texture(), original);  // never at once
    h.step();
    EXPECT_EQ(sprite->texture(), sheet);
    EXPECT_EQ(sprite->contentSize(), (Size{72, 180}));
    // 0.2 s is 12 frames: frame i appears exactly in frame 12 i, over both loops.
    for (int i = 1; i < 8; ++i) {
        // Steps to frame 12 i - 1 counted from the director's own frame count, so steps already
        // taken cause no drift. For i = 1 this stops at frame 11, and the single step after it
        // reaches 12. At i = 4 the second loop begins and x returns to 0.
        h.step(12 * i - 1 - static_cast<int>(h.director().frameCount()));
        EXPECT_FLOAT_EQ(shownX(), 72.0f * ((i - 1) % 4)) << "just before frame " << i;
        h.step();
        EXPECT_FLOAT_EQ(shownX(), 72.0f * (i % 4)) << "frame " << i;
    }
    h.advance(0.2f);
    EXPECT_FALSE(sprite->hasRunningAction());
    EXPECT_FLOAT_EQ(shownX(), 216);  // without restoring, the last frame stays
}

TEST_F(AnimateOnSprite, RestoresTheOriginalFrameAtTheEndOrWhenStopped) {
    sprite->runAction(animate(pour(1, true)));
    // The last frame runs from 0.6 to 0.8 s, so the sheet is still shown here; another 0.1 s ends
    // the animation.
    h.advance(0.7f);
    EXPECT_EQ(sprite->texture(), sheet);
    h.advance(0.1f);
    EXPECT_FALSE(sprite->hasRunningAction());
    EXPECT_EQ(sprite->texture(), original);
    EXPECT_EQ(sprite->textureRect(), (Rect{0, 0, 30, 30}));

    sprite->runAction(animate(pour(1, true)));
    h.advance(0.3f);
    // Stopping in the middle of frame 1 must restore the image just as a natural end does.
    sprite->stopAllActions();
    EXPECT_EQ(sprite->texture(), original);
}

TEST_F(AnimateOnSprite, RepeatedForeverOnAnImagelessSpriteKeepsCycling) {
    auto* bare = h.scene()->addChild(std::make_shared<Sprite>());
    bare->setVisible(false);
    bare->runAction(repeatForever(animate(pour())));
    h.advance(0.9f);  // second pass, frame 0 from 0.8 s
    EXPECT_EQ(bare->texture(), sheet);
    EXPECT_FLOAT_EQ(bare->textureRect().origin.x, 0);
    // At 1.1 s the second pass is 0.3 s old, so frame 1 is showing. The sprite is hidden
    // throughout, which must not hold up the animation.
    h.advance(0.2f);
    EXPECT_FLOAT_EQ(bare->textureRect().origin.x, 72);
    EXPECT_TRUE(bare->hasRunningAction());
}

TEST_F(AnimateOnSprite, WithoutSheetOnlyTakesItsTime) {
    Animation missing = pour();
    // Frames and delays stay in place, so the action still lasts 0.8 s: running at 0.5 s, finished
    // by 0.9 s, with the sprite's image and size untouched.
    missing.texture = nullptr;
    sprite->runAction(animate(missing));
    h.advance(0.5f);
    EXPECT_EQ(sprite->texture(), original);
    EXPECT_EQ(sprite->contentSize(), (Size{30, 30}));
    h.advance(0.4f);
    EXPECT_FALSE(sprite->hasRunningAction());
}
