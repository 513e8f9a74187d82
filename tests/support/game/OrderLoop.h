#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "runner/autoplay/SceneRestaurantSolver.h"
#include "runner/autoplay/Solver.h"
#include "scenes/restaurant/SceneRestaurant.h"
#include "tests/support/game/GameHarness.h"

namespace testsupport {

// One customer (look `customer`) already seated at `seat` waits for `dish`, nobody else is
// in; the bot takes the order from the restaurant, cooks, plates and serves it. True when the
// game is back in the restaurant within `maxSeconds`. The restaurant then sends in nobody new.
inline bool serveOneOrder(GameHarness& h, int seat, int customer, int dish, float maxSeconds) {
    CustomVar::sudahMasukSceneRequest = true;
    CustomVar::kursiPelanggan[seat] = true;
    CustomVar::idxPelangganDuduk[seat] = customer;
    CustomVar::idxPesananPelanggan[seat] = dish;
    runner::setRestaurantWantedDishes({dish});
    if (!h.openScene("SceneRestaurant")) return false;
    runner::AutoPlayer player(h.director());
    int backInRoom = 0;
    std::string last;
    const bool done = h.runUntil(
        [&] {
            player.beforeFrame();
            if (player.currentScene() != last) {
                last = player.currentScene();
                backInRoom += last == "SceneRestaurant";
            }
            return backInRoom == 2;
        },
        maxSeconds);
    runner::setRestaurantWantedDishes({});
    return done;
}

// Back in the restaurant after serving: the customer at `seat` (look `customer`, 0 to 3)
// eats the dish on the table.
inline void expectEatingAt(GameHarness& h, int seat, int customer) {
    h.step();
    auto* room = static_cast<SceneRestaurant*>(h.scene()->childByTag(1));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->eatingSeat, seat);
    EXPECT_EQ(room->seatedCustomer[static_cast<std::size_t>(seat)]->currentAnimation(0),
              "Buyer" + std::to_string(customer + 1) + "Makan");
    EXPECT_TRUE(room->tableDish[static_cast<std::size_t>(seat)]->isVisible());
}

// A screen height and a seed to play an order on.
struct ScreenSeed {
    int windowHeight;
    unsigned seed;
};

inline void PrintTo(const ScreenSeed& c, std::ostream* os) {
    *os << "1136x" << c.windowHeight << "_seed" << c.seed;
}

// Plays of one order; the restaurant wants every dish again afterwards.
class OrderPlay : public ::testing::TestWithParam<ScreenSeed> {
protected:
    void TearDown() override { runner::setRestaurantWantedDishes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }
};

}  // namespace testsupport
