#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "scenes/SceneRegistry.h"
#include "scenes/restaurant/SceneRestaurant.h"
#include "tests/support/game/GameHarness.h"

namespace restauranttest {

// Screens the restaurant opens, each as an empty scene that carries the screen's name.
inline const std::array<std::string, 11> kExits = {
    "SceneMenu",
    "SceneMenu1MixVegetableBBQStep1",
    "SceneMenu2SpicyMushro0mBBQStep1",
    "SceneMenu3TenderloinSteakBBQSauceStep1",
    "SceneMenu4SalmonBBQwithLemonSauceStep1",
    "SceneMenu5SosisBBQStep1",
    "SceneMenu6ShripBBQwithBlackPaperStep1",
    "SceneMenu7ChickenBBQStep1",
    "SceneMenu8GardenBBQStep1",
    "SceneMenu9SpicyCornBBQStep1",
    "SceneMenu10SpecialRibsBBQStep1",
};

template <int N>
std::shared_ptr<engine::Scene> exitStandIn() {
    auto s = engine::Scene::create();
    s->setName(kExits[N]);
    return s;
}

template <int... N>
void overrideExits(std::integer_sequence<int, N...>, bool on) {
    (scenes::overrideScene(kExits[N], on ? &exitStandIn<N> : nullptr), ...);
}

struct SeatSetup {
    int seat;
    int chara;
    int menu;
};

// A restaurant test: every screen it may open is a stand-in, so a change of scene shows
// up by name and never runs real code.
class RestaurantTest : public ::testing::Test {
protected:
    void SetUp() override { overrideExits(std::make_integer_sequence<int, 11>{}, true); }
    void TearDown() override { overrideExits(std::make_integer_sequence<int, 11>{}, false); }

    // The room as a previous visit left it.
    static void savedRoom(std::initializer_list<SeatSetup> seats, int waiting = -1) {
        CustomVar::sudahMasukSceneRequest = true;
        for (const SeatSetup& s : seats) {
            CustomVar::kursiPelanggan[s.seat] = true;
            CustomVar::idxPelangganDuduk[s.seat] = s.chara;
            CustomVar::idxPesananPelanggan[s.seat] = s.menu;
        }
        CustomVar::idxPelangganBerdiri = waiting;
    }

    static SceneRestaurant* open(testsupport::GameHarness& h) {
        auto scene = SceneRestaurant::scene();
        auto* room = static_cast<SceneRestaurant*>(scene->childByTag(1));
        h.run(std::move(scene));
        return room;
    }

    static bool waiting(const SceneRestaurant& room) {
        return room.standingCustomer->isVisible() &&
               room.standingCustomer->tag() == SceneRestaurant::kTagWaiting;
    }

    // Waits for the customer at the counter and taps them; returns the seat they go to.
    static int seatNext(testsupport::GameHarness& h, SceneRestaurant& room) {
        EXPECT_TRUE(h.runUntil([&] { return waiting(room); }, 10.0f));
        h.tap(*room.standingCustomer);
        return room.targetSeat;
    }

    // Opens a seat's order, says leave and yes.
    static void sendAway(testsupport::GameHarness& h, SceneRestaurant& room, int seat) {
        ASSERT_TRUE(h.runUntil([&] { return room.bubble[seat]->isVisible() && !room.frozen; }, 10.0f));
        h.tap(*room.bubble[seat]);
        h.advance(1.1f);
        h.tap(*room.buttonLeave);
        h.advance(1.1f);
        h.tap(*room.buttonYes);
        h.advance(1.1f);
    }

    static std::string imageOf(const engine::Sprite& s) {
        const std::string src = s.texture() ? s.texture()->source() : "";
        const auto at = src.find("gfx/");
        return at == std::string::npos ? src : src.substr(at);
    }
};

}  // namespace restauranttest
