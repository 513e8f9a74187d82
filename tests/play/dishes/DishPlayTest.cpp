#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/CustomVar.h"
#include "tests/support/game/OrderLoop.h"

using testsupport::GameHarness;

namespace {

// How often one sound is heard over the whole order (or any of several, when which of them
// plays is chosen as it fires).
struct Heard {
    std::vector<std::string> names;
    int times;
    bool orMore = false;
};

// The dishes served on the plating screen: one customer orders, the bot cooks, plates and
// serves it, and the customer eats.
struct PlayCase {
    int dish;
    int seat;
    int customer;  // the look, 0 to 3
    int windowHeight;
    unsigned seed;
    float seconds;
    std::vector<std::string> steps;  // from the first cooking step to plating
    std::vector<Heard> heard;
    // Pairs of sounds, the first heard before the second is first heard.
    std::vector<std::pair<std::string, std::string>> heardBefore;
};

void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << "dish" << c.dish << "_1136x" << c.windowHeight << "_seed" << c.seed;
}

class DishPlay : public ::testing::TestWithParam<PlayCase> {
protected:
    void TearDown() override { runner::setRestaurantWantedDishes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }
};

const std::string kPlating = "SceneMenu3TenderloinSteakBBQSauceStep4";

// Every looping effect started was stopped again.
std::vector<std::string> loopsStillPlaying(const GameHarness& h) {
    std::vector<std::pair<long long, std::string>> open;
    for (const auto& e : h.events()) {
        if (e["ev"] == "sfx" && e["loop"] == true) open.emplace_back(e["handle"], e["name"]);
        if (e["ev"] == "sfx_stop")
            std::erase_if(open, [&](const auto& o) { return o.first == e["handle"].get<long long>(); });
        if (e["ev"] == "sfx_stop_all") open.clear();
    }
    std::vector<std::string> names;
    for (const auto& o : open)
        names.push_back(o.second);
    return names;
}

// Game time of the first event of a kind with that name.
double firstTime(const GameHarness& h, const char* kind, const std::string& name) {
    for (const auto& e : h.eventsOf(kind))
        if (e["name"] == name) return e["t"];
    return -1;
}

PlayCase vegetable(int height, unsigned seed) {
    return {1,
            1,
            2,
            height,
            seed,
            300.0f,
            {"SceneMenu1MixVegetableBBQStep1", "SceneMenu1MixVegetableBBQStep2", kPlating},
            // Twelve pieces threaded, two skewers on the grill's plate, two on the serving plate;
            // two butter and two sauce sides, each asking for the turns.
            {{{"sfx/pindah.ogg"}, 12 + 2 + 2},
             {{"sfx/menu1_step3.ogg"}, 4},
             {{"sfx/feedback_you_did_it.ogg"}, 1}},
            {{"sfx/bell3.ogg", "sfx/title_menu1.ogg"},
             {"sfx/title_menu1.ogg", "sfx/menu1_step1.ogg"},
             {"sfx/menu1_step1.ogg", "sfx/menu1_step2.ogg"}}};
}

PlayCase steak(int height, unsigned seed) {
    return {3,
            2,
            0,
            height,
            seed,
            300.0f,
            {"SceneMenu3TenderloinSteakBBQSauceStep1", "SceneMenu3TenderloinSteakBBQSauceStep2",
             "SceneMenu3TenderloinSteakBBQSauceStep3", kPlating},
            // Seasoning: four shakes, one clock. Sauce: seven additions, the stirring's cue.
            // Grill: two sides asking for a turn, the steak onto the plate.
            {{{"sfx/waktuOven.ogg"}, 1},
             {{"sfx/bel_oven.ogg"}, 1},
             {{"sfx/menu3_step4.ogg"}, 1},
             {{"sfx/menu1_step3.ogg"}, 2},
             {{"sfx/feedback_you_did_it.ogg"}, 1}},
            {{"sfx/bell3.ogg", "sfx/title_menu3.ogg"},
             {"sfx/title_menu3.ogg", "sfx/menu3_step1.ogg"},
             {"sfx/menu3_step1.ogg", "sfx/bel_oven.ogg"},
             {"sfx/bel_oven.ogg", "sfx/menu3_step4.ogg"}}};
}

PlayCase salmon(int height, unsigned seed) {
    return {4,
            3,
            2,
            height,
            seed,
            240.0f,
            {"SceneMenu4SalmonBBQwithLemonSauceStep1", "SceneMenu4SalmonBBQwithLemonSauceStep2",
             "SceneMenu4SalmonBBQwithLemonSauceStep3", kPlating},
            // The marinade rests under the clock; the sauce bottle pours (the soy's sound may be
            // taken over by a later drop); two turns of the fillet.
            {{{"sfx/bel_oven.ogg"}, 1},
             {{"sfx/kluk2.ogg"}, 1, true},
             {{"sfx/menu1_step3.ogg"}, 2},
             {{"sfx/feedback_you_did_it.ogg"}, 1}},
            {{"sfx/bell3.ogg", "sfx/title_menu4.ogg"},
             {"sfx/title_menu4.ogg", "sfx/menu4_step1.ogg"},
             {"sfx/menu4_step1.ogg", "sfx/bel_oven.ogg"},
             {"sfx/bel_oven.ogg", "sfx/menu4_step2.ogg"}}};
}

PlayCase sausage(int height, unsigned seed) {
    return {
        5,
        0,
        1,
        height,
        seed,
        300.0f,
        {"SceneMenu5SosisBBQStep1", "SceneMenu5SosisBBQStep2", kPlating},
        // Grilling: four passes each asking for a turn, two turns each, two on the grill's
        // plate; then two on the serving plate.
        {{{"sfx/menu1_step3.ogg"}, 4}, {{"sfx/pindah.ogg"}, 8 + 2 + 2}, {{"sfx/feedback_you_did_it.ogg"}, 1}},
        {{"sfx/bell3.ogg", "sfx/title_menu5.ogg"},
         {"sfx/title_menu5.ogg", "sfx/menu5_step1.ogg"},
         {"sfx/spread.ogg", "sfx/menu5_step2.ogg"},
         {"sfx/menu5_step2.ogg", "sfx/selai.ogg"}}};
}

PlayCase chicken(int height, unsigned seed) {
    return {7,
            0,
            2,
            height,
            seed,
            300.0f,
            {"SceneMenu7ChickenBBQStep1", "SceneMenu7ChickenBBQStep2", kPlating},
            // Seasoning: two shakes and eleven drops, each with its sound (which of the two is
            // read when it fires); then three pieces on the grill's plate and three on the
            // serving plate. One clock, two brushings that each ask for the turns.
            {{{"sfx/tuang_merica.ogg", "sfx/pindah.ogg"}, 13 + 3 + 3},
             {{"sfx/bel_oven.ogg"}, 1},
             {{"sfx/menu1_step3.ogg"}, 2},
             {{"sfx/feedback_you_did_it.ogg"}, 1}},
            {{"sfx/bell3.ogg", "sfx/title_menu7.ogg"},
             {"sfx/title_menu7.ogg", "sfx/menu7_step1.ogg"},
             {"sfx/menu7_step1.ogg", "sfx/bel_oven.ogg"}}};
}

PlayCase garden(int height, unsigned seed) {
    return {8,
            1,
            0,
            height,
            seed,
            300.0f,
            {"SceneMenu8GardenBBQStep1", "SceneMenu8GardenBBQStep2", kPlating},
            // Every cut line, five containers filled, every piece laid, two turning passes.
            {{{"sfx/potong_pisang.ogg"}, 3 + 3 + 1 + 1 + 2},
             {{"sfx/jatuh.ogg"}, 5},
             {{"sfx/menu1_step3.ogg"}, 2},
             {{"sfx/pindah.ogg"}, 14, true},
             {{"sfx/feedback_you_did_it.ogg"}, 1}},
            {{"sfx/bell3.ogg", "sfx/title_menu8.ogg"}, {"sfx/title_menu8.ogg", "sfx/menu8_step1.ogg"}}};
}

PlayCase corn(int height, unsigned seed) {
    return {9,
            1,
            3,
            height,
            seed,
            300.0f,
            {"SceneMenu9SpicyCornBBQStep1", "SceneMenu9SpicyCornBBQStep2", kPlating},
            // Peeling: sixteen leaves; two cobs laid (one sound each) before the grill's eight
            // turns and the plating scene's two pieces; the grill's own plate is silent.
            {{{"sfx/jatuh.ogg"}, 16},
             {{"sfx/menu1_step3.ogg"}, 4},
             {{"sfx/pindah.ogg"}, 2 + 8 + 2},
             {{"sfx/feedback_you_did_it.ogg"}, 1}},
            {{"sfx/bell3.ogg", "sfx/title_menu9.ogg"}, {"sfx/title_menu9.ogg", "sfx/menu9_step1.ogg"}}};
}

}  // namespace

TEST_P(DishPlay, TheOrderIsCookedPlatedAndEatenBackInTheRestaurant) {
    const PlayCase& c = GetParam();
    GameHarness h(1136, c.windowHeight, c.seed);
    ASSERT_TRUE(testsupport::serveOneOrder(h, c.seat, c.customer, c.dish, c.seconds))
        << "dish " << c.dish << " was not served";
    std::vector<std::string> road{"SceneRestaurant"};
    road.insert(road.end(), c.steps.begin(), c.steps.end());
    road.emplace_back("SceneRestaurant");
    EXPECT_EQ(h.scenesOpened(), road);
    EXPECT_EQ(CustomVar::callerScene, c.dish);

    // The customer eats the dish, then leaves after 4 s.
    testsupport::expectEatingAt(h, c.seat, c.customer);
    auto* room = static_cast<SceneRestaurant*>(h.scene()->childByTag(1));
    ASSERT_NE(room, nullptr);
    const std::string eating = "Buyer" + std::to_string(c.customer + 1) + "Makan";
    h.advance(4.5f);
    EXPECT_NE(room->seatedCustomer[static_cast<std::size_t>(c.seat)]->currentAnimation(0), eating);

    const auto sounds = h.soundsPlayed();
    for (const Heard& heard : c.heard) {
        long n = 0;
        for (const auto& name : heard.names)
            n += std::count(sounds.begin(), sounds.end(), name);
        if (heard.orMore)
            EXPECT_GE(n, heard.times) << heard.names.front();
        else
            EXPECT_EQ(n, heard.times) << heard.names.front();
    }
    const auto firstAt = [&](const std::string& n) {
        return std::find(sounds.begin(), sounds.end(), n) - sounds.begin();
    };
    for (const auto& [earlier, later] : c.heardBefore) {
        ASSERT_LT(firstAt(later), static_cast<long>(sounds.size())) << later << " never heard";
        EXPECT_LT(firstAt(earlier), firstAt(later)) << earlier << " before " << later;
    }
    EXPECT_EQ(loopsStillPlaying(h), std::vector<std::string>{});

    // Analytics: one event per scene, in the order they opened.
    std::vector<std::string> logged;
    for (const auto& e : h.eventsOf("java"))
        if (e["method"] == "logEvent") logged.push_back(e["args"][0]);
    EXPECT_EQ(logged, road);

    // One game theme, started by the first step and kept until plating.
    const double cooking = firstTime(h, "scene", c.steps.front()), plating = firstTime(h, "scene", kPlating);
    int themes = 0;
    for (const auto& m : h.eventsOf("music"))
        themes += m["op"] == "play" && m["t"].get<double>() >= cooking && m["t"].get<double>() < plating;
    EXPECT_EQ(themes, 1);
}

INSTANTIATE_TEST_SUITE_P(Dishes, DishPlay,
                         ::testing::Values(vegetable(640, 1), vegetable(768, 5), steak(640, 1), steak(768, 5),
                                           salmon(640, 1), salmon(768, 1), sausage(640, 1), sausage(768, 2),
                                           chicken(640, 1), chicken(768, 4), garden(640, 1), garden(768, 1),
                                           corn(640, 1), corn(768, 5)));
