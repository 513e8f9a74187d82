/*
 * Threads vegetable skewers in an order picked by the test and follows that order through grilling
 * and plating until the customer eats. The auto-player runs the restaurant up to the threading
 * scene, the test drags the twelve pieces itself, and the auto-player then takes over again.
 * During that second run the test copies the image names off the plate once. At the end kChosen is
 * compared with both CustomVar::urutanSate and those images, so an order lost between scenes shows
 * up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/CustomVar.h"
#include "engine/skeleton/SkeletonNode.h"
#include "runner/autoplay/SceneRestaurantSolver.h"
#include "runner/autoplay/Solver.h"
#include "scenes/recipes/1/SceneMenu1MixVegetableBBQStep1.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep4.h"
#include "scenes/restaurant/SceneRestaurant.h"
#include "tests/scenes/plating/PlatingTestSupport.h"
#include "tests/support/game/OrderLoop.h"

using engine::Sprite;
using engine::Vec2;
using Threading = SceneMenu1MixVegetableBBQStep1;
using Plating = SceneMenu3TenderloinSteakBBQSauceStep4;
using platingtest::imageOf;
using testsupport::GameHarness;

namespace {

// Bottom to top, skewer 0 then skewer 1: neither the order the game starts with nor the
// bot's own.
constexpr std::array<int, 12> kChosen = {5, 4, 3, 2, 2, 1, 4, 2, 5, 3, 1, 2};

class VegetablePlay : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { runner::setRestaurantWantedDishes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }
};

}  // namespace

TEST_P(VegetablePlay, AChosenOrderIsThreadedGrilledPlatedAsThreadedAndEatenInTheRestaurant) {
    GameHarness h(1136, GetParam(), 5);
    // A customer already seated at seat 1 waits for the vegetable skewers.
    CustomVar::sudahMasukSceneRequest = true;
    // Seat 1 holds character 2, who ordered dish 1. With only dish 1 wanted, the auto-player has a
    // reason to cook for this customer.
    CustomVar::kursiPelanggan[1] = true;
    CustomVar::idxPelangganDuduk[1] = 2;
    CustomVar::idxPesananPelanggan[1] = 1;
    runner::setRestaurantWantedDishes({1});
    ASSERT_TRUE(h.openScene("SceneRestaurant"));
    runner::AutoPlayer player(h.director());
    // The argument is a null pointer that only carries the type T. The result is null whenever the
    // layer with tag 1 is of another class, so this also tells which scene is running.
    const auto layerIs = [&]<class T>(T*) { return dynamic_cast<T*>(h.scene()->childByTag(1)); };

    // The bot seats and orders; the threading is ours.
    ASSERT_TRUE(h.runUntil(
        [&] {
            // Checked before the player's turn, so the auto-player never gets to move a piece in
            // the threading scene.
            if (layerIs(static_cast<Threading*>(nullptr))) return true;
            player.beforeFrame();
            return false;
        },
        60.0f))
        << "stuck in " << player.currentScene();
    auto* threading = layerIs(static_cast<Threading*>(nullptr));
    h.advance(0.6f);  // the fade lets no touch through
    for (int i = 0; i < 12; ++i) {
        // Pieces 0 to 5 go on skewer 0 and pieces 6 to 11 on skewer 1.
        const int s = i / 6;
        // Looked up afresh for each place, because a kind can be needed several times: 2 appears
        // four times in kChosen.
        Sprite* piece = threading->pieceOnTable(kChosen[static_cast<std::size_t>(i)]);
        ASSERT_NE(piece, nullptr) << "place " << i;
        h.drag(GameHarness::centreOf(*piece), threading->stick[s]->position() + Vec2{0, 60}, 0.3f);
        h.advance(0.6f);
    }
    EXPECT_EQ(threading->skewerCount, (std::array<int, 2>{6, 6}));

    // The bot grills, plates and serves; we look at the plate on the way.
    std::array<std::string, 12> plated;
    // Counts arrivals in the restaurant from here on. The first visit is already over, so one
    // arrival means the dish came back.
    int backInRoom = 0;
    std::string last;
    ASSERT_TRUE(h.runUntil(
        [&] {
            player.beforeFrame();
            // Once the first name is stored this is false, so the plate is read only when plating
            // is first seen and later changes cannot overwrite the copy.
            if (auto* plating = layerIs(static_cast<Plating*>(nullptr)); plating && plated[0].empty()) {
                for (int s = 0; s < 2; ++s)
                    for (int j = 0; j < 6; ++j)
                        plated[static_cast<std::size_t>(6 * s + j)] = imageOf(*plating->skewerPieces[s][j]);
            }
            if (player.currentScene() != last) {
                last = player.currentScene();
                // The comparison adds 1 or 0, and only when the scene name has just changed, so
                // staying in the restaurant is not counted again.
                backInRoom += last == "SceneRestaurant";
            }
            return backInRoom == 1 && last == "SceneRestaurant";
        },
        200.0f))
        << "stuck in " << player.currentScene();

    EXPECT_EQ(h.scenesOpened(),
              (std::vector<std::string>{"SceneRestaurant", "SceneMenu1MixVegetableBBQStep1",
                                        "SceneMenu1MixVegetableBBQStep2",
                                        "SceneMenu3TenderloinSteakBBQSauceStep4", "SceneRestaurant"}));
    EXPECT_EQ(CustomVar::callerScene, 1);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(CustomVar::urutanSate[i], kChosen[i]) << "place " << i;
        // Place 7, for example, is skewer 1, piece 1 from the bottom. kChosen[7] is 2, so the
        // plate must show ItemBakar2.png there.
        EXPECT_EQ(plated[i],
                  "gfx/SceneMenu1MixVegetableBBQStep2/ItemBakar" + std::to_string(kChosen[i]) + ".png")
            << "skewer " << i / 6 << ", piece " << i % 6 << " from the bottom";
    }

    // The customer eats the dish, then leaves.
    testsupport::expectEatingAt(h, 1, 2);

    const auto sounds = h.soundsPlayed();
    const auto count = [&](const std::string& n) { return std::count(sounds.begin(), sounds.end(), n); };
    // Twelve pieces threaded, two skewers on the grill's plate, two on the serving plate.
    EXPECT_EQ(count("sfx/pindah.ogg"), 12 + 2 + 2);
    EXPECT_EQ(count("sfx/menu1_step3.ogg"), 4);
    EXPECT_EQ(count("sfx/feedback_you_did_it.ogg"), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, VegetablePlay, ::testing::Values(640, 768));
