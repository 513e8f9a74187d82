#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "desktop/autoplay/Solver.h"
#include "scenes/restaurant/SceneRestaurant.h"
#include "tests/support/game/GameHarness.h"

using testsupport::GameHarness;

namespace {

class RibsPlay : public ::testing::TestWithParam<int> {};

// A customer at seat 2 who ordered the ribs, as the restaurant leaves things when the cook
// button is pressed.
void orderRibsAtSeat2() {
    CustomVar::sudahMasukSceneRequest = true;
    CustomVar::kursiPelanggan[2] = true;
    CustomVar::idxPesananPelanggan[2] = 10;
    CustomVar::idxPelangganDuduk[2] = 1;
    CustomVar::idxSelectedPelanggan = 2;
    CustomVar::idxSelectedPesanan = 10;
    CustomVar::RequestMenu = 10;
}

}  // namespace

TEST_P(RibsPlay, TheSolversCookTheRibsThroughPlatingAndTheCustomerEatsThem) {
    GameHarness h(1136, GetParam());
    orderRibsAtSeat2();
    ASSERT_TRUE(h.openScene("SceneMenu10SpecialRibsBBQStep1"));
    desktop::AutoPlayer player(h.director());
    ASSERT_TRUE(h.runUntil(
        [&] {
            player.beforeFrame();
            return player.currentScene() == "SceneRestaurant";
        },
        240.0f))
        << "stuck in " << player.currentScene();
    EXPECT_EQ(h.scenesOpened(),
              (std::vector<std::string>{"SceneMenu10SpecialRibsBBQStep1", "SceneMenu10SpecialRibsBBQStep2",
                                        "SceneMenu10SpecialRibsBBQStep3",
                                        "SceneMenu3TenderloinSteakBBQSauceStep4", "SceneRestaurant"}));
    EXPECT_EQ(CustomVar::callerScene, 10);

    auto* room = static_cast<SceneRestaurant*>(h.scene()->childByTag(1));
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(h.runUntil([&] { return room->eatingSeat == 2; }, 2.0f));

    const auto sounds = h.soundsPlayed();
    const auto count = [&](const char* n) {
        return std::count(sounds.begin(), sounds.end(), std::string(n));
    };
    // Every voice cue of the three steps, each once.
    for (const char* cue :
         {"sfx/title_menu10.ogg", "sfx/menu10_step1.ogg", "sfx/menu10_step2.ogg", "sfx/menu10_step2add.ogg"})
        EXPECT_EQ(count(cue), 1) << cue;
    EXPECT_EQ(count("sfx/menu10_step3.ogg"), 2) << "the marinade and the grill";
    EXPECT_EQ(count("sfx/bel_oven.ogg"), 1);
    // Quick drops in a row let the later drop choose the earlier ones' sounds, so only
    // the kinds that play are certain; the clock's loop is over.
    EXPECT_GE(count("sfx/tuang_air.ogg"), 1);
    const auto effects = h.eventsOf("sfx");
    EXPECT_EQ(std::count_if(effects.begin(), effects.end(), [](const auto& e) { return e["loop"] == true; }),
              1);
    // Analytics: one event per scene.
    const auto java = h.eventsOf("java");
    std::vector<std::string> events;
    for (const auto& e : java)
        if (e["method"] == "logEvent") events.push_back(e["args"][0]);
    EXPECT_EQ(events.front(), "SceneMenu10SpecialRibsBBQStep1");
    EXPECT_EQ(std::count(events.begin(), events.end(), "SceneMenu10SpecialRibsBBQStep3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, RibsPlay, ::testing::Values(640, 768));
