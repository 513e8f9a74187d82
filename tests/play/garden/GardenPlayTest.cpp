#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "desktop/autoplay/Solver.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using testsupport::GameHarness;

namespace {

struct PlayCase {
    int windowHeight;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

class GardenCuttingPlay : public ::testing::TestWithParam<PlayCase> {};

}  // namespace

TEST_P(GardenCuttingPlay, TheSolverCutsAllFiveIngredientsAndOpensStepTwo) {
    auto next = sausagetest::standInFor<"SceneMenu8GardenBBQStep2">();
    GameHarness h(1136, GetParam().windowHeight);
    ASSERT_TRUE(h.openScene("SceneMenu8GardenBBQStep1"));
    desktop::AutoPlayer player(h.director());
    const bool done = h.runUntil(
        [&] {
            player.beforeFrame();
            return player.currentScene().starts_with("StandIn:");
        },
        120.0f);
    ASSERT_TRUE(done) << "stuck in " << player.currentScene();
    EXPECT_EQ(h.scenesOpened(),
              (std::vector<std::string>{"SceneMenu8GardenBBQStep1", "StandIn:SceneMenu8GardenBBQStep2"}));
    const auto sounds = h.soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx/potong_pisang.ogg"), 3 + 3 + 1 + 1 + 2);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx/jatuh.ogg"), 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, GardenCuttingPlay, ::testing::Values(PlayCase{640}, PlayCase{768}));
