#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "engine/skeleton/SkeletonNode.h"
#include "runner/autoplay/SceneRestaurantSolver.h"
#include "runner/autoplay/Solver.h"
#include "scenes/restaurant/SceneRestaurant.h"
#include "tests/scenes/mushroom/MushroomTestSupport.h"
#include "tests/support/game/OrderLoop.h"

using testsupport::GameHarness;

namespace {

class MushroomPlay : public ::testing::TestWithParam<int> {};

class MushroomLoop : public ::testing::TestWithParam<unsigned> {
protected:
    // `serveOneOrder` plays through the restaurant, whose solver keeps its wanted dishes between
    // tests; the full list is put back for the next one.
    void TearDown() override { runner::setRestaurantWantedDishes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }
};

}  // namespace

TEST_P(MushroomPlay, TheSolversCookTheDishFromThePanToItsOwnResultAndBackToTheRestaurant) {
    // Held to the end of the test, since the last cooking step opens the restaurant by name. The
    // "StandIn:" prefix in the recorded names tells it from the real one.
    auto restaurant = mushroomtest::standInFor<"SceneRestaurant">();
    GameHarness h(1136, GetParam());
    CustomVar::idxSelectedPelanggan = 1;
    CustomVar::kursiPelanggan[1] = true;
    // A value that is not this dish's own number: finding the 4 unchanged at the end shows that no
    // step left a 2 here for plating.
    CustomVar::callerScene = 4;
    ASSERT_TRUE(h.openScene("SceneMenu2SpicyMushro0mBBQStep1"));
    runner::AutoPlayer player(h.director());
    const bool done = h.runUntil(
        [&] {
            // The condition also does the playing: each time it is asked, the solver gives its
            // input before the scene is looked at.
            player.beforeFrame();
            return player.currentScene() == "StandIn:SceneRestaurant";
        },
        120.0f);
    ASSERT_TRUE(done) << "stuck in " << player.currentScene();
    EXPECT_EQ(h.scenesOpened(),
              (std::vector<std::string>{"SceneMenu2SpicyMushro0mBBQStep1", "SceneMenu2SpicyMushro0mBBQStep2",
                                        "SceneMenu2SpicyMushro0mBBQStep3", "StandIn:SceneRestaurant"}));
    EXPECT_TRUE(CustomVar::kursiPelanggan[1]) << "the served customer keeps the seat";
    EXPECT_EQ(CustomVar::callerScene, 4) << "nothing is handed to the plating screen";
    const auto sounds = h.soundsPlayed();
    const auto count = [&](const std::string& n) { return std::count(sounds.begin(), sounds.end(), n); };
    // Pan: six pours and five mushrooms, each sound picked as it fires (a quick later drop
    // changes an earlier one's); threading: twelve pieces; grill: six turns.
    EXPECT_EQ(count("sfx/tuang_merica.ogg") + count("sfx/tuang_air.ogg") + count("sfx/kluk2.ogg") +
                  count("sfx/pindah.ogg"),
              6 + 5 + 12 + 6);
    EXPECT_EQ(count("sfx/menu2_step4.ogg"), 1);
    EXPECT_EQ(count("sfx/menu1_step3.ogg"), 1);
    EXPECT_EQ(count("sfx/feedback_you_did_it.ogg"), 1);
    const auto java = h.javaCalls();
    EXPECT_EQ(std::count(java.begin(), java.end(), "showCloseAdsMust"), 1);
    // One game theme from the pan to the grill, the celebration's, then the main theme.
    std::vector<std::string> played;
    for (const auto& m : h.eventsOf("music"))
        if (m["op"] == "play") played.push_back(m["name"]);
    // The three names are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(played.size(), 3u);
    // Only the beginning is compared, so whichever gameplay theme was picked passes.
    EXPECT_TRUE(played[0].starts_with("sfx/gameplay"));
    EXPECT_EQ(played[1], "sfx/gameplay4.ogg");
    EXPECT_EQ(played[2], "sfx/theme.ogg");
}

INSTANTIATE_TEST_SUITE_P(Screens, MushroomPlay, ::testing::Values(640, 768));

TEST_P(MushroomLoop, OrderTwoIsCookedServedAndEatenBackInTheRestaurant) {
    // The parameter is the harness's seed, so the same order is played under two different courses
    // of chance.
    GameHarness h(1136, 640, GetParam());
    // A customer already seated at seat 0 waits for the mushrooms; nobody else is in.
    ASSERT_TRUE(testsupport::serveOneOrder(h, 0, 2, 2, 240.0f)) << "the mushrooms were not served";
    EXPECT_EQ(h.scenesOpened(),
              (std::vector<std::string>{"SceneRestaurant", "SceneMenu2SpicyMushro0mBBQStep1",
                                        "SceneMenu2SpicyMushro0mBBQStep2", "SceneMenu2SpicyMushro0mBBQStep3",
                                        "SceneRestaurant"}));
    testsupport::expectEatingAt(h, 0, 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MushroomLoop, ::testing::Values(1u, 5u));
