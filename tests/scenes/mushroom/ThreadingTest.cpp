#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep2.h"
#include "tests/scenes/mushroom/MushroomTestSupport.h"

using engine::Vec2;
using mushroomtest::imageOf;
using testsupport::GameHarness;
using Threading = SceneMenu2SpicyMushro0mBBQStep2;

namespace {

// A frame and a half at 60 frames a second, 0.025 s: the slack given to timed events, because they
// can only fall on a frame.
constexpr double kFrame = 1.5 / 60;
// Where the three sticks stand.
constexpr float kThreadingSkewerX[3] = {138, 293, 448};

class MushroomThreading : public ::testing::Test {
protected:
    sausagetest::StandIn next = mushroomtest::standInFor<"SceneMenu2SpicyMushro0mBBQStep3">();
    sausagetest::StandIn restaurant = mushroomtest::standInFor<"SceneRestaurant">();

    // Where a piece is dropped to meet stick j alone.
    static Vec2 onStick(const Threading& t, int j) {
        // The height is read from the stick itself, so the point stays right in the 768 window,
        // where the stick sits 64 higher.
        return {kThreadingSkewerX[j], t.skewers[j]->positionY()};
    }

    static void dragTo(GameHarness& h, engine::Sprite* piece, Vec2 to) {
        h.drag(piece->position(), to, 0.2f);
    }
    // Threads mushroom m onto stick j.
    static void thread(GameHarness& h, Threading* t, int m, int j) {
        dragTo(h, t->mushrooms[m], onStick(*t, j));
    }
    // All nine mushrooms, three to a stick; waits for the peppers to arrive.
    static void threadAllMushrooms(GameHarness& h, Threading* t) {
        // Integer division deals them out in order: 0 to 2 go on stick 0, 3 to 5 on stick 1, 6 to
        // 8 on stick 2. No wait is needed between drops, since a stick's count goes up on release
        // and not on landing.
        for (int m = 0; m < 9; ++m)
            thread(h, t, m, m / 3);
        h.advance(2.1f);
    }
};

}  // namespace

TEST_F(MushroomThreading, TheMushroomsSlideInBesideThreeEmptySticksAndThePeppersWaitOffScreen) {
    for (int height : {640, 768}) {
        SCOPED_TRACE(height);
        GameHarness h(1136, height);
        // The taller window has 128 extra, and half of it, 64, goes below the layout, so each
        // expected y is raised by that.
        const float oy = height == 768 ? 64 : 0;
        Threading* t = mushroomtest::open<Threading>(h);
        EXPECT_EQ(imageOf(*t->background), "gfx/BG.jpg");
        EXPECT_FALSE(t->holeMark->isVisible());
        // One frame of the slide has passed.
        EXPECT_NEAR(t->mushroomPlate->positionX(), 876 + 850, 15);
        EXPECT_EQ(t->pepperPlate->position(), (Vec2{851 + 850, 202 + oy}));
        EXPECT_EQ(t->peppers[1]->position(), (Vec2{792 + 850, 234 + oy}));
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(t->skewers[j]->position(), (Vec2{kThreadingSkewerX[j], 204 + oy}));
            EXPECT_EQ(t->skewerTips[j]->position(), (Vec2{kThreadingSkewerX[j], 71 + oy}));
            EXPECT_EQ(t->slotHome[j][0], (Vec2{kThreadingSkewerX[j], 147 + oy}));
            EXPECT_EQ(t->slotHome[j][2], (Vec2{kThreadingSkewerX[j], 281 + oy}));
            EXPECT_FALSE(t->threadedPeppers[j]->isVisible());
            EXPECT_EQ(imageOf(*t->threadedPeppers[j]),
                      "gfx/SceneMenu2SpicyMushro0mBBQStep2/Paprika" + std::to_string(j + 1) + "A.png");
            // The window holds each stick's pepper, then its slots from the top down.
            const auto& inWindow = t->threadedWindow->children();
            // Four children belong to each stick. For stick 1, child 4 is the pepper, 5 the top
            // slot and 7 the lowest, and a later child is drawn over an earlier one.
            EXPECT_EQ(inWindow[4 * j].get(), t->threadedPeppers[j]);
            EXPECT_EQ(inWindow[4 * j + 1].get(), t->slots[j][2]);
            EXPECT_EQ(inWindow[4 * j + 3].get(), t->slots[j][0]);
        }
        EXPECT_EQ(t->pepperHome[2], (Vec2{442, 323 + oy}));
        EXPECT_TRUE(t->threadedWindow->isInverted());
        EXPECT_EQ(imageOf(*t->mushrooms[4]), "gfx/SceneMenu2SpicyMushro0mBBQStep2/Jamur2.png");
        // A mushroom is wide enough to meet two sticks, not so wide that threaded ones touch.
        const float width = t->mushrooms[0]->contentSize().width;
        EXPECT_LT(width, 155);
        // Sticks are 155 apart, so a piece centred between two is 77.5 from both. It meets them
        // when half its width plus half a stick's width exceeds 77.5, which is the same as this
        // bound.
        EXPECT_GT(width, 155 - t->skewers[0]->contentSize().width);

        h.advance(1.05f);
        EXPECT_EQ(t->mushrooms[8]->position(), (Vec2{780, 179 + oy}));
        EXPECT_EQ(t->mushroomPlate->position(), (Vec2{876, 193 + oy}));
        EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/menu2_step3.ogg"}));
        EXPECT_TRUE(h.eventsOf("music").empty());
    }
}

TEST_F(MushroomThreading, AMushroomFliesToTheTopOfItsStickAndSlidesDownToTheLowestFreePlace) {
    GameHarness h(1136, 768);
    Threading* t = mushroomtest::open<Threading>(h);
    h.advance(1.05f);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const int m = k;
        h.clearEvents();
        h.down(t->mushrooms[m]->position());
        EXPECT_EQ(t->dragIndex, m);
        EXPECT_EQ(t->mushrooms[m]->localZOrder(), 1);
        h.move(onStick(*t, 1));
        h.up(onStick(*t, 1));
        const double t0 = h.time();
        EXPECT_FALSE(t->dragIndex.has_value());
        EXPECT_EQ(t->skewerCount[1], k + 1);
        EXPECT_EQ(t->mushrooms[m]->tag(), Threading::kDone);
        EXPECT_EQ(t->threadedWindow->stencil()->childCount(), 1u) << "the hole";
        h.advance(0.5f);
        EXPECT_EQ(t->mushrooms[m]->position(), (Vec2{293, 425 + 64}));
        EXPECT_FALSE(t->mushrooms[m]->isVisible());
        ASSERT_TRUE(h.runUntil([&] { return !t->slots[1][k]->hasRunningAction(); }, 1.0f));
        EXPECT_NEAR(h.time() - t0, 1.0, kFrame);
        EXPECT_EQ(t->slots[1][k]->position(), t->slotHome[1][k]);
        EXPECT_TRUE(t->slots[1][k]->isVisible());
        EXPECT_EQ(t->threadedWindow->stencil()->childCount(), 0u);
        EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/pindah.ogg"}));
    }
    EXPECT_EQ(t->slotHome[1][0].y, 147 + 64) << "the first lands lowest";
}

TEST_F(MushroomThreading, AFullStickPassesAMushroomOnToTheNextItMeetsOrSendsItBackAtOnce) {
    GameHarness h;
    Threading* t = mushroomtest::open<Threading>(h);
    h.advance(1.05f);
    for (int m = 0; m < 3; ++m)
        thread(h, t, m, 0);
    h.advance(1.1f);
    // Held over stick 0 alone: back where it was picked up, at once.
    const Vec2 home = t->mushrooms[3]->position();
    dragTo(h, t->mushrooms[3], onStick(*t, 0));
    EXPECT_EQ(t->mushrooms[3]->position(), home);
    EXPECT_FALSE(t->mushrooms[3]->hasRunningAction());
    EXPECT_EQ(t->skewerCount, (std::array<int, 3>{3, 0, 0}));
    // Held between sticks 0 and 1, meeting both: stick 1 takes it.
    const Vec2 between{(kThreadingSkewerX[0] + kThreadingSkewerX[1]) / 2, 250};
    dragTo(h, t->mushrooms[3], between);
    EXPECT_EQ(t->skewerCount, (std::array<int, 3>{3, 1, 0}));
    // Dropped beside every stick.
    const Vec2 home4 = t->mushrooms[4]->position();
    dragTo(h, t->mushrooms[4], {600, 500});
    EXPECT_EQ(t->mushrooms[4]->position(), home4);
    // A threaded mushroom is never picked up again.
    h.advance(1.1f);
    h.down(t->slots[0][1]->position());
    EXPECT_FALSE(t->dragIndex.has_value());
    h.up(t->slots[0][1]->position());
}

TEST_F(MushroomThreading, AFingerThatTookNothingMovesNothing) {
    GameHarness h;
    Threading* t = mushroomtest::open<Threading>(h);
    h.advance(1.05f);
    std::vector<Vec2> before;
    for (const engine::Sprite* m : t->mushrooms)
        before.push_back(m->position());
    // From an empty spot across the plate onto a stick.
    h.drag({Vec2{600, 550}, t->mushrooms[0]->position(), onStick(*t, 0)}, 0.3f);
    for (int m = 0; m < 9; ++m)
        EXPECT_EQ(t->mushrooms[m]->position(), before[m]) << m;
    EXPECT_EQ(t->skewerCount, (std::array<int, 3>{0, 0, 0}));
    // Nor during the peppers' turn, when the peppers are still off screen in the first.
    h.down(t->pepperPlate->position() - Vec2{850, 0});
    h.up(onStick(*t, 0));
    EXPECT_FALSE(t->pepperDragIndex.has_value());
}

TEST_F(MushroomThreading, TheNinthMushroomBringsThePeppersAndEachPepperGoesOnItsOwnStick) {
    GameHarness h;
    Threading* t = mushroomtest::open<Threading>(h);
    h.advance(1.05f);
    for (int m = 0; m < 8; ++m)
        thread(h, t, m, m / 3);
    h.clearEvents();
    thread(h, t, 8, 2);
    const double t0 = h.time();
    // The phase changes with the ninth drop itself, not after the mushroom has landed or the
    // plates have changed places.
    EXPECT_EQ(t->phase, 2);
    EXPECT_EQ(h.soundsPlayed().back(), "sfx/bahan_masuk.ogg");
    h.advance(2.1f);
    EXPECT_NEAR(mushroomtest::firstTimeOf(h, "sfx/menu2_step4.ogg") - t0, 1.0, kFrame);
    EXPECT_FLOAT_EQ(t->mushroomPlate->positionX(), 876 + 850);
    EXPECT_FLOAT_EQ(t->pepperPlate->positionX(), 851);
    EXPECT_EQ(t->peppers[2]->position(), (Vec2{837, 181}));

    // Piece 2 over stick 0: it belongs on stick 2, which is then full.
    dragTo(h, t->peppers[2], onStick(*t, 0));
    // The pepper's index picks the stick, and the place of the drop only decides whether it counts
    // as a hit. The tag on the stick marks it as full for the peppers that follow.
    EXPECT_EQ(t->skewers[2]->tag(), Threading::kDone);
    EXPECT_NE(t->skewers[0]->tag(), Threading::kDone);
    h.advance(0.5f);
    EXPECT_EQ(t->peppers[2]->position(), (Vec2{448, 425}));
    h.advance(0.55f);
    EXPECT_TRUE(t->threadedPeppers[2]->isVisible());
    EXPECT_EQ(t->threadedPeppers[2]->position(), t->pepperHome[2]);
    EXPECT_EQ(t->threadedWindow->stencil()->childCount(), 0u) << "a pepper slides down without a hole";
    // Stick 2 alone takes no more.
    const Vec2 home = t->peppers[0]->position();
    dragTo(h, t->peppers[0], onStick(*t, 2));
    // Pepper 0 has its own stick free, yet touching nothing but a finished stick counts as a miss.
    EXPECT_EQ(t->peppers[0]->position(), home);
    EXPECT_EQ(t->goNext, 0);

    dragTo(h, t->peppers[0], onStick(*t, 0));
    h.clearEvents();
    dragTo(h, t->peppers[1], onStick(*t, 1));
    const double done = h.time();
    EXPECT_EQ(t->goNext, 1);
    EXPECT_EQ(h.soundsPlayed().back(), "sfx/bahan_masuk.ogg");
    // Puts something in the cache, so the size check at the end would fail if leaving this step
    // emptied it.
    engine::TextureCache::shared().load("gfx/Ceklis.png");
    ASSERT_TRUE(h.runUntil([&] { return !h.scenesOpened().empty(); }, 2.0f));
    EXPECT_NEAR(h.time() - done, 1.0, 2 * kFrame);
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"StandIn:SceneMenu2SpicyMushro0mBBQStep3"}));
    EXPECT_GT(engine::TextureCache::shared().size(), 0u) << "this step keeps the cache";
}
