/*
 * Starts the restaurant from a prepared room, lets the auto-player run it, and checks which
 * customers it cooks for and which it sends away. Each test fills the seats with savedRoom, opens
 * the scene and hands control to playFor, which steps the game until the scene changes or the time
 * is up. The wanted dishes are set through a free function and so outlast a test, which is why
 * TearDown puts all ten back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "runner/autoplay/SceneRestaurantSolver.h"
#include "runner/autoplay/Solver.h"
#include "tests/scenes/restaurant/RestaurantFixture.h"

using restauranttest::RestaurantTest;
using testsupport::GameHarness;

namespace {

class RestaurantSolver : public RestaurantTest {
protected:
    void TearDown() override {
        runner::setRestaurantWantedDishes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        RestaurantTest::TearDown();
    }

    // Plays until the scene changes or `seconds` pass; the running scene's name.
    static std::string playFor(GameHarness& h, float seconds) {
        runner::AutoPlayer player(h.director());
        const double end = h.time() + seconds;
        while (h.time() < end && h.scene()->name() == "SceneRestaurant") {
            player.beforeFrame();
            h.step();
        }
        return h.scene()->name();
    }
};

}  // namespace

TEST_F(RestaurantSolver, CooksTheWantedDishAndLeavesTheOthersSeated) {
    GameHarness h;
    runner::setRestaurantWantedDishes({4});
    // The last number of each entry is the dish. Only the third one orders 4, so customer 2 is
    // selected, and leaving to cook frees no seat.
    savedRoom({{0, 0, 3}, {1, 1, 9}, {2, 2, 4}, {3, 3, 1}});
    open(h);
    EXPECT_EQ(playFor(h, 10.0f), "SceneMenu4SalmonBBQwithLemonSauceStep1");
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, 2);
    EXPECT_EQ(std::count(std::begin(CustomVar::kursiPelanggan), std::end(CustomVar::kursiPelanggan), true),
              4);
}

TEST_F(RestaurantSolver, SendsAwayOrdersWhoseFirstStepIsNotBuilt) {
    GameHarness h;
    const int dish = 6;
    scenes::hideScene(SceneRestaurant::firstStepOf(dish));  // the fixture's tear-down shows it again
    savedRoom({{0, 0, dish}, {1, 1, dish}, {2, 2, dish}, {3, 3, dish}});
    SceneRestaurant* room = open(h);
    EXPECT_EQ(playFor(h, 20.0f), "SceneRestaurant");
    // All four were asked to leave, and the room went on: new customers came and ordered.
    const auto sounds = h.soundsPlayed();
    // At least four, since a newcomer may draw the hidden dish as well.
    EXPECT_GE(std::count(sounds.begin(), sounds.end(), "sfx/feedback_are_you_sure.ogg"), 4);
    EXPECT_NE(room->lastMenu, -1);
}
