/*
 * Plays one salmon order from the restaurant through its three cooking steps and plating, then
 * back to the restaurant, at two window heights. serveOneOrder does all the driving; the test then
 * reads the harness's records of opened scenes and played sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "engine/skeleton/SkeletonNode.h"
#include "scenes/restaurant/SceneRestaurant.h"
#include "tests/support/game/OrderLoop.h"

using testsupport::GameHarness;

namespace {

struct PlayCase {
    int windowHeight;
};

// GoogleTest finds this by argument type and uses it to show the parameter as, say, 1136x640
// instead of raw bytes.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

class SalmonPlay : public ::testing::TestWithParam<PlayCase> {
protected:
    void TearDown() override { runner::setRestaurantWantedDishes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }
};

}  // namespace

TEST_P(SalmonPlay, OrderFourIsMarinatedSaucedGrilledPlatedAndEatenBackInTheRestaurant) {
    GameHarness h(1136, GetParam().windowHeight);
    // A customer already seated at seat 3 waits for the salmon.
    ASSERT_TRUE(testsupport::serveOneOrder(h, 3, 2, 4, 240.0f)) << "the salmon was not served";
    // Plating is the steak recipe's fourth step, shared between dishes, so callerScene must hold 4
    // to tell which recipe led there.
    EXPECT_EQ(h.scenesOpened(),
              (std::vector<std::string>{"SceneRestaurant", "SceneMenu4SalmonBBQwithLemonSauceStep1",
                                        "SceneMenu4SalmonBBQwithLemonSauceStep2",
                                        "SceneMenu4SalmonBBQwithLemonSauceStep3",
                                        "SceneMenu3TenderloinSteakBBQSauceStep4", "SceneRestaurant"}));
    EXPECT_EQ(CustomVar::callerScene, 4);
    const auto sounds = h.soundsPlayed();
    // Compares whole names, so a sound counts only on an exact match.
    const auto n = [&](const char* name) { return std::count(sounds.begin(), sounds.end(), name); };
    EXPECT_EQ(n("sfx/bel_oven.ogg"), 1) << "the marinade rested under the clock";
    EXPECT_GE(n("sfx/kluk2.ogg"), 1) << "the sauce bottle (the soy's may be taken over by a later drop)";
    EXPECT_EQ(n("sfx/menu1_step3.ogg"), 2) << "two turns of the fillet";

    // The customer eats the dish.
    testsupport::expectEatingAt(h, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, SalmonPlay, ::testing::Values(PlayCase{640}, PlayCase{768}));
