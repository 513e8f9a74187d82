/*
 * Checks the mascot's cycle of animations: it idles in "DovozAziv", plays "VadozOdaz" when tapped
 * and "RodizOvud" after 8 s without input, then returns to idling. While either one-shot runs,
 * mascotBusy() is true and taps have no effect. The tests follow the cycle through the animation
 * name on track 0 and the number of tap sounds.
 */
#include <gtest/gtest.h>

#include "scenes/shared/Mascot.h"
#include "tests/scenes/restaurant/RestaurantFixture.h"

using engine::Vec2;
using restauranttest::RestaurantTest;
using testsupport::GameHarness;

namespace {

// Counting, not just looking for the sound, is what reveals a second tap that should have been
// ignored.
int countOf(const GameHarness& h, const std::string& sound) {
    int n = 0;
    for (const auto& s : h.soundsPlayed())
        n += s == sound;
    return n;
}

std::string playing(const SceneRestaurant& room) { return room.mascot.skeleton()->currentAnimation(0); }

}  // namespace

TEST_F(RestaurantTest, TheMascotStandsAtTheGrillAndIdles) {
    GameHarness h;
    SceneRestaurant* room = open(h);
    h.step();
    EXPECT_EQ(room->mascot.skeleton()->position(), room->grill->position() + Vec2(-100, 100));
    EXPECT_FLOAT_EQ(room->mascot.skeleton()->scale(), 0.6f);
    EXPECT_EQ(playing(*room), "DovozAziv");
    // The idle timer is an action on the room node, not on the mascot's skeleton, and is found by
    // its tag.
    EXPECT_NE(room->actionByTag(Mascot::kTimerTag), nullptr);
}

TEST_F(RestaurantTest, ATappedMascotIgnoresTapsUntilItsOneShotEnds) {
    GameHarness h;
    SceneRestaurant* room = open(h);
    h.step();
    h.tap(*room->mascot.skeleton());
    EXPECT_TRUE(room->mascotBusy());
    EXPECT_EQ(countOf(h, "sfx/chara_menu3.ogg"), 1);
    h.step();
    EXPECT_EQ(playing(*room), "VadozOdaz");
    h.tap(*room->mascot.skeleton());
    EXPECT_EQ(countOf(h, "sfx/chara_menu3.ogg"), 1) << "ignored while busy";
    EXPECT_EQ(playing(*room), "VadozOdaz") << "not restarted";

    ASSERT_TRUE(h.runUntil([&] { return playing(*room) == "DovozAziv"; }, 5.0f));
    EXPECT_FALSE(room->mascotBusy());
    h.tap(*room->mascot.skeleton());
    EXPECT_EQ(countOf(h, "sfx/chara_menu3.ogg"), 2);
}

TEST_F(RestaurantTest, EightSecondsWithoutInputPlayTheIdleOneShotThenTheTimerStartsAgain) {
    GameHarness h;
    SceneRestaurant* room = open(h);
    // The limit lies above the expected 8 s so that a late start fails on the time check, with a
    // readable difference.
    ASSERT_TRUE(h.runUntil([&] { return playing(*room) == "RodizOvud"; }, 9.0f));
    EXPECT_NEAR(h.time(), 8.0, 0.05);
    EXPECT_TRUE(room->mascotBusy());
    h.tap(*room->mascot.skeleton());
    EXPECT_EQ(countOf(h, "sfx/chara_menu3.ogg"), 0) << "taps are ignored during the one-shot";

    ASSERT_TRUE(h.runUntil([&] { return playing(*room) == "DovozAziv"; }, 5.0f));
    // The next 8 s count from the return to idling, not from the start of the one-shot.
    const double idleAgain = h.time();
    EXPECT_FALSE(room->mascotBusy());
    ASSERT_TRUE(h.runUntil([&] { return playing(*room) == "RodizOvud"; }, 9.0f));
    EXPECT_NEAR(h.time() - idleAgain, 8.0, 0.05);
}

TEST_F(RestaurantTest, AnyTouchRestartsTheIdleTimer) {
    GameHarness h;
    SceneRestaurant* room = open(h);
    // 6 of the 8 s are used up. Without a restart the one-shot would come 2 s after the touch
    // instead of 8.
    h.advance(6.0f);
    h.tap(Vec2{1000, 560});  // empty wall
    const double touched = h.time();
    ASSERT_TRUE(h.runUntil([&] { return playing(*room) == "RodizOvud"; }, 12.0f));
    EXPECT_NEAR(h.time() - touched, 8.0, 0.05);
}

TEST_F(RestaurantTest, TappingTheMascotNeverSeatsTheCustomerBehindIt) {
    GameHarness h;
    SceneRestaurant* room = open(h);
    ASSERT_TRUE(h.runUntil([&] { return waiting(*room); }, 3.0f));
    // The tap goes to the middle of the two boxes' overlap, from the larger minimum to the smaller
    // maximum: x ranges 0 to 100 and 60 to 160 share 60 to 100, so the tap is at 80.
    const engine::Rect m = room->mascot.skeleton()->boundingBox();
    const engine::Rect c = room->standingCustomer->boundingBox();
    ASSERT_TRUE(m.intersectsRect(c)) << "the stand-in sizes put the two side by side";
    // A point on both: the mascot reacts, the customer stays.
    h.tap(Vec2{(std::max(m.minX(), c.minX()) + std::min(m.maxX(), c.maxX())) / 2,
               (std::max(m.minY(), c.minY()) + std::min(m.maxY(), c.maxY())) / 2});
    EXPECT_TRUE(room->mascotBusy());
    EXPECT_EQ(room->standingCustomer->tag(), SceneRestaurant::kTagWaiting);
}
