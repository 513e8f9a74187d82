#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "runner/autoplay/Solver.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using testsupport::GameHarness;

namespace {

struct PlayCase {
    int windowHeight;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

class SausagePlay : public ::testing::TestWithParam<PlayCase> {};

// Positions of each name in the played sounds, in order.
std::vector<std::size_t> where(const std::vector<std::string>& sounds, const std::string& name) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i] == name) at.push_back(i);
    return at;
}

}  // namespace

TEST_P(SausagePlay, TheSolversCookTheDishFromSkeweringToTheRequestForPlating) {
    auto plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    auto restaurant = sausagetest::standInFor<"SceneRestaurant">();
    GameHarness h(1136, GetParam().windowHeight);
    // No restaurant scene runs first, so the test itself marks seat 2 as taken and selected.
    CustomVar::idxSelectedPelanggan = 2;
    CustomVar::kursiPelanggan[2] = true;
    ASSERT_TRUE(h.openScene("SceneMenu5SosisBBQStep1"));
    runner::AutoPlayer player(h.director());
    const bool done = h.runUntil(
        [&] {
            // The player acts inside the condition, so it gets its turn each time runUntil checks
            // whether to stop.
            player.beforeFrame();
            return player.currentScene().starts_with("StandIn:");
        },
        120.0f);
    ASSERT_TRUE(done) << "stuck in " << player.currentScene();

    EXPECT_EQ(h.scenesOpened(),
              (std::vector<std::string>{"SceneMenu5SosisBBQStep1", "SceneMenu5SosisBBQStep2",
                                        "StandIn:SceneMenu3TenderloinSteakBBQSauceStep4"}));
    EXPECT_EQ(CustomVar::callerScene, 5);
    EXPECT_TRUE(CustomVar::kursiPelanggan[2]) << "the customer still waits for the dish";
    const auto java = h.eventsOf("java");
    // Fatal on a mismatch, because the next two lines index both entries.
    ASSERT_EQ(java.size(), 2u);
    EXPECT_EQ(java[0]["args"][0], "SceneMenu5SosisBBQStep1");
    EXPECT_EQ(java[1]["args"][0], "SceneMenu5SosisBBQStep2");
    // One game theme, started by the first step and kept by the second.
    const auto music = h.eventsOf("music");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(std::count_if(music.begin(), music.end(), [](const auto& m) { return m["op"] == "play"; }), 1);
    EXPECT_TRUE(music.back()["name"].get<std::string>().starts_with("sfx/gameplay"));

    const auto sounds = h.soundsPlayed();
    const auto first = [&](const std::string& n) {
        const auto at = where(sounds, n);
        // A sound that never played counts as later than all that did. On the left of EXPECT_LT it
        // therefore fails the check, so those cues must have been heard.
        return at.empty() ? sounds.size() : at.front();
    };
    // Skewering: the three cues, then the spreading sound.
    EXPECT_LT(first("sfx/bell3.ogg"), first("sfx/title_menu5.ogg"));
    EXPECT_LT(first("sfx/title_menu5.ogg"), first("sfx/menu5_step1.ogg"));
    EXPECT_LT(first("sfx/spread.ogg"), first("sfx/menu5_step2.ogg"));
    // Grilling: its cue, four passes each asking for a turn, two turns each, two plated.
    EXPECT_LT(first("sfx/menu5_step2.ogg"), first("sfx/selai.ogg"));
    EXPECT_EQ(where(sounds, "sfx/menu1_step3.ogg").size(), 4u);
    // Four passes with two turns each give 8, and two sausages moved to the plate make 10.
    EXPECT_EQ(where(sounds, "sfx/pindah.ogg").size(), 8u + 2u);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/spread.ogg"));
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/selai.ogg"));
}

INSTANTIATE_TEST_SUITE_P(Screens, SausagePlay, ::testing::Values(PlayCase{640}, PlayCase{768}));
