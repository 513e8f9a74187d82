#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "scenes/restaurant/SceneRestaurant.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/OrderLoop.h"

using testsupport::GameHarness;

using ChickenPlay = testsupport::OrderPlay;

TEST_P(ChickenPlay, OrderSevenIsSeasonedGrilledPlatedAndEatenBackInTheRestaurant) {
    GameHarness h(1136, GetParam().windowHeight, GetParam().seed);
    ASSERT_TRUE(testsupport::serveOneOrder(h, 0, 2, 7, 300.0f)) << "the chicken was not served";
    const std::vector<std::string> road = {"SceneRestaurant", "SceneMenu7ChickenBBQStep1",
                                           "SceneMenu7ChickenBBQStep2",
                                           "SceneMenu3TenderloinSteakBBQSauceStep4", "SceneRestaurant"};
    EXPECT_EQ(h.scenesOpened(), road);
    EXPECT_EQ(CustomVar::callerScene, 7);

    testsupport::expectEatingAt(h, 0);

    const auto sounds = h.soundsPlayed();
    const auto count = [&](const std::string& n) { return std::count(sounds.begin(), sounds.end(), n); };
    // Seasoning: two shakes and eleven drops, each with its sound (which of the two is read
    // when it fires); then three pieces on the grill's plate and three on the serving plate.
    EXPECT_EQ(count("sfx/tuang_merica.ogg") + count("sfx/pindah.ogg"), 13 + 3 + 3);
    // One clock, two brushings that each ask for the turns.
    EXPECT_EQ(count("sfx/bel_oven.ogg"), 1);
    EXPECT_EQ(count("sfx/menu1_step3.ogg"), 2);
    EXPECT_EQ(count("sfx/feedback_you_did_it.ogg"), 1);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/selai.ogg"));
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/waktuOven.ogg"));
}

INSTANTIATE_TEST_SUITE_P(Screens, ChickenPlay,
                         ::testing::Values(testsupport::ScreenSeed{640, 1}, testsupport::ScreenSeed{768, 4}));
