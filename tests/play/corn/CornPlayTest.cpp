/*
 * Plays one order of dish 9 from the restaurant through peeling, grilling and plating and back,
 * then checks what the harness recorded. The scene list proves the route, the restaurant's state
 * proves that the customer eats and stops, and exact sound counts stand in for the number of
 * cooking actions. The checks follow game time, so stepping the harness earlier or later would
 * change what they see.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "runner/autoplay/SceneRestaurantSolver.h"
#include "scenes/restaurant/SceneRestaurant.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/OrderLoop.h"

using testsupport::GameHarness;

using CornPlay = testsupport::OrderPlay;

TEST_P(CornPlay, OrderNineIsPeeledGrilledPlatedAndEatenBackInTheRestaurant) {
    GameHarness h(1136, GetParam().windowHeight, GetParam().seed);
    // Seat 1, customer look 3, dish 9, with a limit of 300 seconds.
    ASSERT_TRUE(testsupport::serveOneOrder(h, 1, 3, 9, 300.0f)) << "the spicy corn was not served";
    const std::vector<std::string> road = {"SceneRestaurant", "SceneMenu9SpicyCornBBQStep1",
                                           "SceneMenu9SpicyCornBBQStep2",
                                           "SceneMenu3TenderloinSteakBBQSauceStep4", "SceneRestaurant"};
    EXPECT_EQ(h.scenesOpened(), road);
    EXPECT_EQ(CustomVar::callerScene, 9);

    // The customer eats the dish, then leaves.
    h.step();
    auto* room = static_cast<SceneRestaurant*>(h.scene()->childByTag(1));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->eatingSeat, 1);
    // Looks count from 0 and animation names from 1, so look 3 plays Buyer4Makan.
    EXPECT_EQ(room->seatedCustomer[1]->currentAnimation(0), "Buyer4Makan");
    EXPECT_TRUE(room->tableDish[1]->isVisible());
    // Long enough for the eating animation to have given way to another.
    h.advance(4.5f);
    EXPECT_NE(room->seatedCustomer[1]->currentAnimation(0), "Buyer4Makan");

    const auto sounds = h.soundsPlayed();
    const auto count = [&](const std::string& n) { return std::count(sounds.begin(), sounds.end(), n); };
    // Peeling: sixteen leaves; two cobs laid (one sound each) before the grill's eight turns
    // and the plating scene's two pieces; the grill's own plate is silent.
    EXPECT_EQ(count("sfx/jatuh.ogg"), 16);
    EXPECT_EQ(count("sfx/menu1_step3.ogg"), 4);
    // Two cobs laid, eight turns and two pieces plated make 12; an extra or lost action changes
    // the total.
    EXPECT_EQ(count("sfx/pindah.ogg"), 2 + 8 + 2);
    EXPECT_EQ(count("sfx/feedback_you_did_it.ogg"), 1);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/selai.ogg"));
    const auto java = h.eventsOf("java");
    std::vector<std::string> logged;
    for (const auto& j : java)
        if (j["method"] == "logEvent") logged.push_back(j["args"][0]);
    // Looks for presence alone, not for order or repeats.
    EXPECT_NE(std::find(logged.begin(), logged.end(), "SceneMenu9SpicyCornBBQStep1"), logged.end());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "SceneMenu9SpicyCornBBQStep2"), logged.end());
}

// Two window heights, each with its own seed, so layout and chance both vary.
INSTANTIATE_TEST_SUITE_P(Screens, CornPlay,
                         ::testing::Values(testsupport::ScreenSeed{640, 1}, testsupport::ScreenSeed{768, 5}));
