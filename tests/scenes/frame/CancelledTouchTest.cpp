#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep3.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep2.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep1.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using testsupport::GameHarness;

// When the system takes the finger (a call, a gesture, the browser's touchcancel), what the
// finger held goes back where it was picked up and nothing counts: no drop, no tap.

namespace {

int played(const GameHarness& h, const std::string& name) {
    const auto s = h.soundsPlayed();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
}

}  // namespace

TEST(CancelledTouch, AnItemCarriedOverThePanGoesBackAndIsNotAdded) {
    using Step = SceneMenu6ShripBBQwithBlackPaperStep1;
    auto next = sausagetest::standInFor<"SceneMenu6ShripBBQwithBlackPaperStep2">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);
    h.advance(1.1f);
    const Vec2 home = step->butterTub->position();
    h.down(home);
    h.move(step->pan->position());
    EXPECT_FALSE(step->butterShadow->isVisible());
    h.cancel();
    EXPECT_EQ(step->butterTub->position(), home);
    EXPECT_EQ(step->butterTub->localZOrder(), 0);
    EXPECT_TRUE(step->butterShadow->isVisible());
    h.advance(1.0f);
    EXPECT_EQ(step->addedCount, 0);
    EXPECT_EQ(played(h, "sfx/tuang_air.ogg"), 0);

    // A later touch that begins on nothing carries nothing.
    h.drag({600, 600}, step->pan->position(), 0.2f);
    EXPECT_EQ(step->butterTub->position(), home);
    EXPECT_EQ(step->addedCount, 0);
    // And the tub is still there to be poured.
    h.drag(home, step->pan->position(), 0.2f);
    EXPECT_EQ(step->addedCount, 1);
}

TEST(CancelledTouch, ATapTakenBeforeItsLiftTurnsNothing) {
    using Grill = SceneMenu2SpicyMushro0mBBQStep3;
    auto restaurant = sausagetest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Grill* g = sausagetest::open<Grill>(h);
    h.advance(0.1f);
    const Vec2 on = GameHarness::centreOf(*g->mushrooms[1][1]);
    h.down(on);
    h.cancel();
    h.advance(1.0f);
    EXPECT_EQ(g->flipCount[1], 0);
    EXPECT_FALSE(g->selectedSkewer.has_value());
    EXPECT_FALSE(g->skewers[1]->isFlippedX());
    // A whole tap still turns it.
    h.tap(on);
    h.advance(1.0f);
    EXPECT_EQ(g->flipCount[1], 1);
}

TEST(CancelledTouch, ABottleLetGoOverTheBowlByTheSystemPoursNothing) {
    using Step = SceneMenu4SalmonBBQwithLemonSauceStep2;
    auto next = sausagetest::standInFor<"SceneMenu4SalmonBBQwithLemonSauceStep3">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);
    h.advance(2.0f);
    const Vec2 home = step->sauceBottle->position();
    h.down(home);
    ASSERT_TRUE(step->draggingSauce);
    h.move(step->bowlBack->position());
    h.cancel();
    EXPECT_FALSE(step->draggingSauce);
    EXPECT_EQ(step->sauceBottle->position(), home);
    EXPECT_TRUE(step->sauceShadow->isVisible());
    h.advance(2.0f);
    EXPECT_EQ(step->addedCount, 0);
}
