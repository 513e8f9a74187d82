/*
 * Plays one order of dish 8 from the seated customer through cutting, grilling and plating back to
 * the restaurant, at two window heights. `serveOneOrder` does the playing; the test then reads the
 * recorded scenes and sounds, the shared `CustomVar` state and the restaurant layer itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "engine/skeleton/SkeletonNode.h"
#include "runner/autoplay/SceneRestaurantSolver.h"
#include "scenes/SceneRegistry.h"
#include "scenes/restaurant/SceneRestaurant.h"
#include "tests/support/game/OrderLoop.h"

using testsupport::GameHarness;

namespace {

struct PlayCase {
    int windowHeight;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

class GardenPlay : public ::testing::TestWithParam<PlayCase> {
protected:
    // The wanted dishes outlive a test, so all ten are set again even after a case that stopped at
    // a failed ASSERT.
    void TearDown() override { runner::setRestaurantWantedDishes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }
};

}  // namespace

TEST_P(GardenPlay, OrderEightIsCutGrilledPlatedAndEatenBackInTheRestaurant) {
    GameHarness h(1136, GetParam().windowHeight);
    // A customer already seated at seat 1 waits for the garden barbecue.
    ASSERT_TRUE(testsupport::serveOneOrder(h, 1, 0, 8, 300.0f)) << "the garden barbecue was not served";
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{
                                    "SceneRestaurant", "SceneMenu8GardenBBQStep1", "SceneMenu8GardenBBQStep2",
                                    "SceneMenu3TenderloinSteakBBQSauceStep4", "SceneRestaurant"}));
    // The plating screen is named after dish 3 but serves this dish too; `callerScene` still holds
    // the 8 it was cooked under.
    EXPECT_EQ(CustomVar::callerScene, 8);
    const auto sounds = h.soundsPlayed();
    const auto n = [&](const char* name) { return std::count(sounds.begin(), sounds.end(), name); };
    EXPECT_EQ(n("sfx/potong_pisang.ogg"), 3 + 3 + 1 + 1 + 2) << "every cut line";
    EXPECT_EQ(n("sfx/jatuh.ogg"), 5) << "five containers filled";
    EXPECT_EQ(n("sfx/menu1_step3.ogg"), 2) << "two turning passes";
    EXPECT_GE(n("sfx/pindah.ogg"), 14) << "every piece laid";

    // The customer eats the dish, then leaves.
    h.step();
    auto* room = static_cast<SceneRestaurant*>(h.scene()->childByTag(1));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->eatingSeat, 1);
    // Customers count from 0 and their animations from 1, so customer 0 eats with "Buyer1Makan".
    EXPECT_EQ(room->seatedCustomer[1]->currentAnimation(0), "Buyer1Makan");
}

INSTANTIATE_TEST_SUITE_P(Screens, GardenPlay, ::testing::Values(PlayCase{640}, PlayCase{768}));
