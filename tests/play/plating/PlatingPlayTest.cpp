#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "engine/skeleton/SkeletonNode.h"
#include "runner/autoplay/SceneRestaurantSolver.h"
#include "runner/autoplay/Solver.h"
#include "scenes/restaurant/SceneRestaurant.h"
#include "tests/scenes/plating/PlatingTestSupport.h"
#include "tests/support/game/OrderLoop.h"

using platingtest::Plating;
using testsupport::GameHarness;

namespace {

struct PlayCase {
    int dish;
    int windowHeight;
};

// Googletest finds this through the namespace of `PlayCase` and names a case in its output, as in
// "dish6_1136x768".
void PrintTo(const PlayCase& c, std::ostream* os) { *os << "dish" << c.dish << "_1136x" << c.windowHeight; }

// Every served dish is plated at height 640; dishes 1 and 6 are played again at 768, so the list
// is two longer than `servedDishes()`.
std::vector<PlayCase> playCases() {
    std::vector<PlayCase> out;
    for (int dish : platingtest::servedDishes())
        out.push_back({dish, 640});
    out.push_back({1, 768});
    out.push_back({6, 768});
    return out;
}

class PlatingPlay : public ::testing::TestWithParam<PlayCase> {
protected:
    // As a member it is in place before the test body starts and goes after it ends, also when an
    // ASSERT leaves the body early.
    platingtest::RestaurantStandIn restaurant;
};

}  // namespace

TEST_P(PlatingPlay, TheSolverPlatesEveryPieceAndTakesTheResultBackToTheRestaurant) {
    const int dish = GetParam().dish;
    GameHarness h(1136, GetParam().windowHeight);
    CustomVar::idxSelectedPelanggan = 3;
    CustomVar::kursiPelanggan[3] = true;
    Plating* p = platingtest::open(h, dish);
    runner::AutoPlayer player(h.director());
    // -1 means the result panel has not been seen yet, which keeps it apart from a panel that came
    // up with 0 pieces placed.
    int placedWhenDone = -1;
    const bool done = h.runUntil(
        [&] {
            player.beforeFrame();
            // The scene name is tested first because `p` belongs to the plating scene and must not
            // be followed once another scene runs. The -1 test limits the count to the first frame
            // that shows the panel, so later changes to the pieces do not alter it.
            if (player.currentScene() == "SceneMenu3TenderloinSteakBBQSauceStep4" &&
                p->resultPanel->isVisible() && placedWhenDone == -1) {
                const auto pieces = platingtest::piecesOf(*p, dish);
                placedWhenDone =
                    static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [](const auto* s) {
                        return s->tag() == Plating::kPlaced;
                    }));
            }
            return player.currentScene() == "StandIn:SceneRestaurant";
        },
        30.0f);
    ASSERT_TRUE(done) << "stuck in " << player.currentScene();
    EXPECT_EQ(placedWhenDone, Plating::groupSize(dish));
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"SceneMenu3TenderloinSteakBBQSauceStep4",
                                                          "StandIn:SceneRestaurant"}));
    const auto java = h.javaCalls();
    EXPECT_EQ(std::count(java.begin(), java.end(), "showCloseAdsMust"), 1);
    EXPECT_TRUE(CustomVar::kursiPelanggan[3]) << "the served customer keeps the seat";
    const auto sounds = h.soundsPlayed();
    const auto count = [&](const std::string& n) { return std::count(sounds.begin(), sounds.end(), n); };
    // One sound for each piece: a piece dropped twice, or placed in silence, changes the count.
    EXPECT_EQ(count("sfx/pindah.ogg"), Plating::groupSize(dish));
    EXPECT_EQ(count("sfx/bahan_masuk2.ogg"), 1);
    EXPECT_EQ(count("sfx/general_ready_to_serve.ogg"), 1);
    EXPECT_EQ(count("sfx/feedback_you_did_it.ogg"), 1);
    // The press that takes the result away is the last thing heard.
    EXPECT_EQ(sounds.back(), "sfx/touch.ogg");
    const auto music = h.eventsOf("music");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back()["name"], "sfx/theme.ogg");
}

INSTANTIATE_TEST_SUITE_P(Dishes, PlatingPlay, ::testing::ValuesIn(playCases()));

class SausageLoop : public ::testing::TestWithParam<unsigned> {
protected:
    // Runs after a failed case as well, so a narrowed list of dishes does not reach the tests that
    // follow.
    void TearDown() override { runner::setRestaurantWantedDishes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }
};

TEST_P(SausageLoop, OrderFiveIsCookedPlatedServedAndEatenBackInTheRestaurant) {
    GameHarness h(1136, 640, GetParam());
    // A customer already seated at seat 2 waits for the sausages; nobody else is in.
    ASSERT_TRUE(testsupport::serveOneOrder(h, 2, 1, 5, 240.0f)) << "the sausages were not served";
    // Two cooking steps, then the plating screen that dish 5 shares under dish 3's name.
    const std::vector<std::string> road = {"SceneRestaurant", "SceneMenu5SosisBBQStep1",
                                           "SceneMenu5SosisBBQStep2",
                                           "SceneMenu3TenderloinSteakBBQSauceStep4", "SceneRestaurant"};
    EXPECT_EQ(h.scenesOpened(), road);
    EXPECT_EQ(CustomVar::callerScene, 5);

    // The customer eats the dish, then leaves after 4 s and the seat is free again.
    h.step();
    auto* room = static_cast<SceneRestaurant*>(h.scene()->childByTag(1));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->eatingSeat, 2);
    // Customer 1 at seat 2: the 2 in the animation's name is the customer's number counted from 1,
    // not the seat.
    EXPECT_EQ(room->seatedCustomer[2]->currentAnimation(0), "Buyer2Makan");
    EXPECT_TRUE(room->tableDish[2]->isVisible());
    // Half a second more than the 4 s of eating, so the animation must have changed by now.
    h.advance(4.5f);
    EXPECT_NE(room->seatedCustomer[2]->currentAnimation(0), "Buyer2Makan");

    // The result had its panel and the voice that goes with it.
    const auto sounds = h.soundsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sfx/feedback_you_did_it.ogg"), sounds.end());
    const auto java = h.javaCalls();
    EXPECT_EQ(std::count(java.begin(), java.end(), "showCloseAdsMust"), 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SausageLoop, ::testing::Values(1u, 7u));
