#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "runner/autoplay/Solver.h"
#include "scenes/frame/FamilyTable.h"
#include "scenes/restaurant/SceneRestaurant.h"
#include "tests/support/game/GameHarness.h"

using testsupport::GameHarness;

namespace {

// The dishes that start in the pan, end on the spoon-seasoned grill and go through plating.
struct PlayCase {
    int dish;
    int windowHeight;
    std::vector<const char*> cues;  // each played once
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << "dish" << c.dish << "_1136x" << c.windowHeight; }

class PanDishPlay : public ::testing::TestWithParam<PlayCase> {};

// A customer at seat 2 who ordered the dish, as the restaurant leaves things when the cook
// button is pressed.
void orderAtSeat2(int dish) {
    CustomVar::sudahMasukSceneRequest = true;
    CustomVar::kursiPelanggan[2] = true;
    CustomVar::idxPesananPelanggan[2] = dish;
    CustomVar::idxPelangganDuduk[2] = 1;
    CustomVar::idxSelectedPelanggan = 2;
    CustomVar::idxSelectedPesanan = dish;
    CustomVar::RequestMenu = dish;
}

const std::vector<const char*> kRibsCues{"sfx/title_menu10.ogg", "sfx/menu10_step1.ogg",
                                         "sfx/menu10_step2.ogg", "sfx/menu10_step2add.ogg",
                                         "sfx/bel_oven.ogg"};
const std::vector<const char*> kShrimpCues{"sfx/title_menu6.ogg", "sfx/menu6_step1.ogg",
                                           "sfx/menu6_step2.ogg", "sfx/menu6_step3.ogg",
                                           "sfx/menu6_step4.ogg", "sfx/bel_oven.ogg"};

}  // namespace

TEST_P(PanDishPlay, TheSolversCookTheDishThroughPlatingAndTheCustomerEatsIt) {
    const PlayCase& c = GetParam();
    GameHarness h(1136, c.windowHeight);
    orderAtSeat2(c.dish);
    const auto road = scenes::stepsOf(c.dish);
    ASSERT_TRUE(h.openScene(road.front()));
    runner::AutoPlayer player(h.director());
    ASSERT_TRUE(h.runUntil(
        [&] {
            player.beforeFrame();
            return player.currentScene() == "SceneRestaurant";
        },
        240.0f))
        << "stuck in " << player.currentScene();
    std::vector<std::string> expected(road.begin(), road.end());
    expected.emplace_back("SceneRestaurant");
    EXPECT_EQ(h.scenesOpened(), expected);
    EXPECT_EQ(CustomVar::callerScene, c.dish);

    auto* room = static_cast<SceneRestaurant*>(h.scene()->childByTag(1));
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(h.runUntil([&] { return room->eatingSeat == 2; }, 2.0f));

    const auto sounds = h.soundsPlayed();
    for (const char* cue : c.cues)
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(cue)), 1) << cue;
    // Quick drops in a row let the later drop choose the earlier ones' sounds, so only the
    // pour sound and the single clock loop are certain.
    EXPECT_GE(std::count(sounds.begin(), sounds.end(), std::string("sfx/tuang_air.ogg")), 1);
    const auto effects = h.eventsOf("sfx");
    EXPECT_EQ(std::count_if(effects.begin(), effects.end(), [](const auto& e) { return e["loop"] == true; }),
              1);
    // Analytics: one event per scene.
    std::vector<std::string> events;
    for (const auto& e : h.eventsOf("java"))
        if (e["method"] == "logEvent") events.push_back(e["args"][0]);
    EXPECT_EQ(events, expected);
}

INSTANTIATE_TEST_SUITE_P(Dishes, PanDishPlay,
                         ::testing::Values(PlayCase{10, 640, kRibsCues}, PlayCase{10, 768, kRibsCues},
                                           PlayCase{6, 640, kShrimpCues}, PlayCase{6, 768, kShrimpCues}));
