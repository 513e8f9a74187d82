/*
 * Plays one steak order from the restaurant through three cooking steps and plating and back, then
 * watches the customer eat and finish. serveOneOrder drives the whole trip, after which the test
 * steps the restaurant itself. The rest compares the harness's records of scenes, sounds,
 * analytics calls and music with what the recipe should produce. Each case pairs a window height
 * with a random seed.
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

namespace {

struct PlayCase {
    int windowHeight;
    unsigned seed;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << "1136x" << c.windowHeight << "_seed" << c.seed; }

class SteakPlay : public ::testing::TestWithParam<PlayCase> {
protected:
    // The wanted dishes are not part of the harness, so they would carry over into the next test
    // if all ten were not put back.
    void TearDown() override { runner::setRestaurantWantedDishes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }
};

}  // namespace

TEST_P(SteakPlay, OrderThreeIsSeasonedSaucedGrilledPlatedAndEatenBackInTheRestaurant) {
    GameHarness h(1136, GetParam().windowHeight, GetParam().seed);
    // The order is for seat 2 and dish 3, with 300 seconds of game time as the limit.
    ASSERT_TRUE(testsupport::serveOneOrder(h, 2, 0, 3, 300.0f)) << "the steak was not served";
    const std::vector<std::string> road = {"SceneRestaurant",
                                           "SceneMenu3TenderloinSteakBBQSauceStep1",
                                           "SceneMenu3TenderloinSteakBBQSauceStep2",
                                           "SceneMenu3TenderloinSteakBBQSauceStep3",
                                           "SceneMenu3TenderloinSteakBBQSauceStep4",
                                           "SceneRestaurant"};
    EXPECT_EQ(h.scenesOpened(), road);
    EXPECT_EQ(CustomVar::callerScene, 3);

    // The customer eats the dish, then leaves.
    h.step();
    // The unchecked cast relies on the running scene being the restaurant, the last stop of the
    // road above. The null check only covers a missing child with tag 1.
    auto* room = static_cast<SceneRestaurant*>(h.scene()->childByTag(1));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->eatingSeat, 2);
    EXPECT_EQ(room->seatedCustomer[2]->currentAnimation(0), "Buyer1Makan");
    EXPECT_TRUE(room->tableDish[2]->isVisible());
    // A meal takes about 4 seconds, so after 4.5 the eating animation must have given way to
    // another or to none.
    h.advance(4.5f);
    EXPECT_NE(room->seatedCustomer[2]->currentAnimation(0), "Buyer1Makan");

    const auto sounds = h.soundsPlayed();
    const auto count = [&](const std::string& n) { return std::count(sounds.begin(), sounds.end(), n); };
    // Seasoning: four shakes, one clock. Sauce: seven additions, the stirring's cue. Grill:
    // two sides asking for a turn, the steak onto the plate.
    EXPECT_EQ(count("sfx/waktuOven.ogg"), 1);
    EXPECT_EQ(count("sfx/bel_oven.ogg"), 1);
    EXPECT_EQ(count("sfx/menu3_step4.ogg"), 1);
    EXPECT_EQ(count("sfx/menu1_step3.ogg"), 2);
    EXPECT_EQ(count("sfx/feedback_you_did_it.ogg"), 1);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/selai.ogg"));
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/waktuOven.ogg"));
    std::vector<std::string> logged;
    // The Java record can hold other calls too, so only logEvent entries are kept; their first
    // argument is the scene name.
    for (const auto& j : h.eventsOf("java"))
        if (j["method"] == "logEvent") logged.push_back(j["args"][0]);
    for (const char* step :
         {"SceneMenu3TenderloinSteakBBQSauceStep1", "SceneMenu3TenderloinSteakBBQSauceStep2",
          "SceneMenu3TenderloinSteakBBQSauceStep3"})
        EXPECT_EQ(std::count(logged.begin(), logged.end(), step), 1) << step;
    // One game theme from the first step to plating.
    const auto music = h.eventsOf("music");
    EXPECT_TRUE(std::any_of(music.begin(), music.end(), [](const auto& m) {
        // The lambda's parameter is generic, so `template` is needed for the compiler to read
        // get<std::string> as a template call.
        return m["op"] == "play" && m["name"].template get<std::string>().starts_with("sfx/gameplay");
    }));
}

// The pairs are not crossed: seed 1 runs only at height 640 and seed 5 only at 768.
INSTANTIATE_TEST_SUITE_P(Screens, SteakPlay, ::testing::Values(PlayCase{640, 1}, PlayCase{768, 5}));
