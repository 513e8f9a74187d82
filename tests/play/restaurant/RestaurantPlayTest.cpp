#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "runner/autoplay/SceneRestaurantSolver.h"
#include "runner/autoplay/Solver.h"
#include "tests/scenes/restaurant/RestaurantFixture.h"

using restauranttest::RestaurantTest;
using testsupport::GameHarness;

namespace {

class RestaurantPlay : public RestaurantTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void TearDown() override {
        runner::setRestaurantWantedDishes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        RestaurantTest::TearDown();
    }

    // Lets the solver play until `done` holds; false after `seconds` of game time.
    static bool playUntil(GameHarness& h, runner::AutoPlayer& player, const std::function<bool()>& done,
                          float seconds) {
        const double end = h.time() + seconds;
        while (h.time() < end) {
            if (done()) return true;
            player.beforeFrame();
            h.step();
        }
        return done();
    }

    static int taken(const SceneRestaurant& room) {
        return static_cast<int>(
            std::count(room.seatStatus.begin(), room.seatStatus.end(), SceneRestaurant::kSeatTaken));
    }
};

}  // namespace

TEST_P(RestaurantPlay, AVisitSeatsFourSendsOneAwayCooksOneAndSeesThemEat) {
    GameHarness h(1136, 640, GetParam());
    runner::setRestaurantWantedDishes({});
    SceneRestaurant* room = open(h);
    runner::AutoPlayer player(h.director());

    // The first customer comes in and is seated.
    ASSERT_TRUE(playUntil(
        h, player, [&] { return room->targetSeat != -1; }, 4.0f));
    EXPECT_GT(h.time(), 2.5);
    EXPECT_TRUE(player.hasSolver());

    ASSERT_TRUE(playUntil(
        h, player, [&] { return taken(*room) == 4; }, 60.0f));
    // Let the last one reach the seat: nobody is at the counter any more.
    ASSERT_TRUE(playUntil(
        h, player, [&] { return !room->standingCustomer->isVisible(); }, 5.0f));
    EXPECT_EQ(CustomVar::idxPelangganBerdiri, -1);

    // Nothing is wanted, so with the room full one customer is sent away.
    ASSERT_TRUE(playUntil(
        h, player, [&] { return taken(*room) == 3; }, 20.0f));
    EXPECT_FALSE(room->frozen);

    // Now the solver wants what one of the others ordered.
    int seat = 0;
    while (room->seatStatus[seat] != SceneRestaurant::kSeatTaken)
        ++seat;
    const int dish = room->orderOf(seat);
    runner::setRestaurantWantedDishes({dish});
    const std::string step(SceneRestaurant::firstStepOf(dish));
    ASSERT_TRUE(playUntil(
        h, player, [&] { return h.scene()->name() == step; }, 20.0f));
    EXPECT_EQ(CustomVar::RequestMenu, dish);
    EXPECT_EQ(CustomVar::idxSelectedPesanan, dish);
    const int cooked = CustomVar::idxSelectedPelanggan;
    ASSERT_TRUE(CustomVar::isSeat(cooked));
    EXPECT_EQ(CustomVar::idxPesananPelanggan[cooked], dish);
    EXPECT_EQ(std::count(std::begin(CustomVar::kursiPelanggan), std::end(CustomVar::kursiPelanggan), true),
              3);

    // The dish is done: back in the restaurant that customer eats and leaves.
    ASSERT_TRUE(playUntil(
        h, player, [&] { return !h.director().isInTransition(); }, 1.0f));
    SceneRestaurant* back = open(h);
    ASSERT_TRUE(playUntil(
        h, player, [&] { return back->eatingSeat == cooked; }, 0.5f));
    const double served = h.time();
    ASSERT_TRUE(playUntil(
        h, player, [&] { return back->eatingSeat == -1; }, 5.0f));
    EXPECT_NEAR(h.time() - served, 4.0, 0.1);
    EXPECT_FALSE(back->seatedCustomer[cooked]->isVisible());
    EXPECT_EQ(taken(*back), 2);
}

// Different seeds draw different seats, characters and orders.
INSTANTIATE_TEST_SUITE_P(Seeds, RestaurantPlay, ::testing::Values(5u, 17u, 23u));
