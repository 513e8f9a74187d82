#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/recipes/8/SceneMenu8GardenBBQStep2.h"
#include "tests/scenes/garden/GardenTestSupport.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using testsupport::Placed;

namespace {

class GardenLayout : public testsupport::ScreenHeights {};

struct Rest {
    Vec2 at;
    float rotation;
};

struct GroupRow {
    const char* name;  // the images' stem: <name>1 raw, <name>2 grilled, Petunjuk<name> the spot
    const char* spot;
    const char* butter;
    std::vector<Vec2> spots;
    std::vector<Rest> layout;  // the last piece is the one that sits on the container
    Vec2 container;            // where the container stands once the opening slid it in
    Vec2 shift;
};

}  // namespace

TEST_P(GardenLayout, TheGrillStepMarksFourteenSpotsAndBringsTheFirstBatchInItsContainers) {
    auto plating = gardentest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    const std::string d = "gfx/SceneMenu8GardenBBQStep2/";
    constexpr float away = 850;
    const Vec2 a{950, 381}, b{974, 165};
    const std::vector<Rest> sausage = {{{570, 190}, 0}, {{645, 175}, 45}, {{620, 150}, 105}};
    const std::vector<Rest> halves = {{{500, 190}, 0}, {{580, 190}, 0}};
    const GroupRow groups[] = {
        {"Jagung",
         "Petunjukjagung.png",
         "MetegaJagung.png",
         {{78, 327}, {638, 327}, {78, 127}, {638, 127}},
         {{{570, 175}, 0}, {{670, 175}, -45}, {{595, 125}, 45}, {{620, 100}, 90}},
         a,
         {0, 0}},
        {"Paprika",
         "PetunjukPaprika.png",
         "MetegaPaprika.png",
         {{218, 327}, {358, 327}, {498, 327}},
         sausage,
         b,
         {0, 0}},
        {"Jamur",
         "PetunjukJamur.png",
         "MetegaJamur.png",
         {{428, 227}, {568, 227}},
         halves,
         a + Vec2{away, 0},
         {40, 0}},
        {"Tomat",
         "PetunjukTomat.png",
         "MetegaTomat.png",
         {{148, 227}, {280, 227}},
         halves,
         b + Vec2{away, 0},
         {40, 0}},
        {"Sosis",
         "PetunjukSosis.png",
         "MetegaSosis.png",
         {{218, 127}, {358, 127}, {498, 127}},
         sausage,
         a + Vec2{away, 0},
         {15, 0}},
    };
    std::vector<Placed> table = {
        testsupport::slidIn({d + "JagungWadahBelakang.png", a}),
        testsupport::slidIn({d + "PaprikaWadahBelakang.png", b}),
    };
    for (const GroupRow& g : groups) {
        const std::string name = g.name;
        // The first batch comes in with its containers; the later ones wait where theirs are parked.
        const bool firstBatch = g.container.x < 1136;
        const Vec2 reference = g.layout.back().at;
        for (std::size_t k = 0; k < g.spots.size(); ++k) {
            table.push_back({d + g.spot, g.spots[k]});
            table.push_back(
                {.image = d + name + "2.png", .at = g.spots[k], .visible = false, .z = 2, .opacity = 100});
            table.push_back({d + g.butter, g.spots[k]});
            Placed raw{.image = d + name + "1.png",
                       .at = g.container - (reference - g.layout[k].at) + g.shift,
                       .rotation = g.layout[k].rotation};
            table.push_back(firstBatch ? testsupport::slidIn(raw) : raw);
        }
    }
    testsupport::openAndExpectPlaced<SceneMenu8GardenBBQStep2>(h, table, oy(), 1.1f);
}

INSTANTIATE_TEST_SUITE_P(Screens, GardenLayout, ::testing::Values(640, 768));
