#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "desktop/autoplay/Solver.h"
#include "tests/scenes/mushroom/MushroomTestSupport.h"

using testsupport::GameHarness;

namespace {

class MushroomPlay : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(MushroomPlay, TheSolverGrillsTheSkewersAndTakesTheResultBackToTheRestaurant) {
    auto restaurant = mushroomtest::standInFor<"SceneRestaurant">();
    GameHarness h(1136, GetParam());
    CustomVar::idxSelectedPelanggan = 1;
    CustomVar::kursiPelanggan[1] = true;
    ASSERT_TRUE(h.openScene("SceneMenu2SpicyMushro0mBBQStep3"));
    desktop::AutoPlayer player(h.director());
    const bool done = h.runUntil(
        [&] {
            player.beforeFrame();
            return player.currentScene() == "StandIn:SceneRestaurant";
        },
        40.0f);
    ASSERT_TRUE(done) << "stuck in " << player.currentScene();
    EXPECT_TRUE(CustomVar::kursiPelanggan[1]) << "the served customer keeps the seat";
    const auto sounds = h.soundsPlayed();
    const auto count = [&](const std::string& n) { return std::count(sounds.begin(), sounds.end(), n); };
    EXPECT_EQ(count("sfx/pindah.ogg"), 6);
    EXPECT_EQ(count("sfx/feedback_you_did_it.ogg"), 1);
    const auto java = h.javaCalls();
    EXPECT_EQ(std::count(java.begin(), java.end(), "showCloseAdsMust"), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, MushroomPlay, ::testing::Values(640, 768));
