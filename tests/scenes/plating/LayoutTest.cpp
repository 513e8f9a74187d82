#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "tests/scenes/plating/PlatingTestSupport.h"

using engine::Vec2;
using platingtest::imageOf;
using platingtest::Plating;
using testsupport::GameHarness;

namespace {

// One row of expected positions. They leave out the offset of a tall window, which the test adds,
// and windowHeight has a default so that the table can omit it.
struct LayoutCase {
    int dish;
    const char* plateImage;
    const char* servingImage;
    Vec2 plate;
    Vec2 serving;
    std::vector<Vec2> rest;  // the pieces at rest, index 0 first (design y)
    int windowHeight = 640;
};

// GoogleTest finds this by argument lookup and prints the row as, say, dish7_1136x768; without it
// the raw bytes would be printed.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "dish" << c.dish << "_1136x" << c.windowHeight; }

// A static inside a function is built on the first call, so the table is ready when the test
// registration below asks for it. Dish 2 has no row.
const std::vector<LayoutCase>& layouts() {
    static const std::vector<LayoutCase> cases = {
        {1, "Piring4", "PiringSaji6", {245, 180}, {797, 205}, {{170, 180}, {320, 180}}},
        {3, "Piring3", "PiringSaji3", {235, 184}, {760, 207}, {{234, 212}}},
        {4, "Piring4", "PiringSaji4", {243, 180}, {837, 246}, {{238, 204}}},
        {5, "Piring3", "PiringSaji5", {234, 190}, {781, 190}, {{195, 148}, {275, 148}}},
        {6,
         "Piring3",
         "PiringSaji6",
         {234, 184},
         {796, 228},
         {{164, 237}, {264, 228}, {177, 170}, {276, 157}, {308, 203}}},
        {7, "Piring7", "PiringSaji7", {235, 188}, {800, 183}, {{163, 197}, {226, 226}, {297, 199}}},
        {8,
         "Piring8",
         "PiringSaji8",
         {253, 186},
         {814, 207},
         {{243, 261}, {192, 126}, {131, 171}, {360, 191}, {305, 126}}},
        {9, "Piring4", "PiringSaji6", {245, 180}, {797, 205}, {{182, 192}, {306, 190}}},
        {10, "Piring3", "PiringSaji5", {237, 195}, {781, 187}, {{236, 201}}},
    };
    return cases;
}

// The nine rows at 640 come first, then the same nine at 768, 18 in all. The loop variable is a
// copy, so changing its height leaves the shared table as it is.
std::vector<LayoutCase> withTallScreens() {
    std::vector<LayoutCase> out = layouts();
    for (LayoutCase c : layouts()) {
        c.windowHeight = 768;
        out.push_back(c);
    }
    return out;
}

std::string gfx(const char* name) {
    return std::string("gfx/SceneMenu3TenderloinSteakBBQSauceStep4/") + name + ".png";
}

}  // namespace

class PlatingLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PlatingLayout, PlatesAndPiecesSlideInToTheirPlacesAndTheOtherDishesStayAway) {
    const LayoutCase& c = GetParam();
    GameHarness h(1136, c.windowHeight);
    Plating* p = platingtest::open(h, c.dish);
    const float oy = c.windowHeight == 768 ? 64.0f : 0.0f;
    const auto at = [&](Vec2 v) { return Vec2{v.x, v.y + oy}; };

    EXPECT_EQ(imageOf(*p->plate), gfx(c.plateImage));
    EXPECT_EQ(imageOf(*p->servingPlate), gfx(c.servingImage));
    EXPECT_EQ(p->posPiring(c.dish), at(c.plate));
    EXPECT_EQ(p->posPiringSaji(c.dish), at(c.serving));
    // Off to the sides while they slide.
    EXPECT_LT(p->plate->positionX(), 0);
    EXPECT_GT(p->servingPlate->positionX(), 1136);
    EXPECT_TRUE(p->frozen == false);

    h.advance(1.05f);
    EXPECT_EQ(p->plate->position(), at(c.plate));
    EXPECT_EQ(p->servingPlate->position(), at(c.serving));
    const std::vector<engine::Sprite*> pieces = platingtest::piecesOf(*p, c.dish);
    ASSERT_EQ(pieces.size(), c.rest.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->position(), at(c.rest[i])) << "piece " << i;
        // At rest nothing already touches the serving plate.
        EXPECT_FALSE(pieces[i]->boundingBox().intersectsRect(p->servingPlate->boundingBox()))
            << "piece " << i;
    }

    // Every other dish's pieces wait off the left edge.
    std::vector<engine::Sprite*> all{p->mainPiece};
    // Dishes with a main piece share the one sprite put in first, so only the others bring a group
    // of their own.
    for (int d : platingtest::servedDishes())
        if (!Plating::hasMainPiece(d))
            for (engine::Sprite* s : p->group(d))
                all.push_back(s);
    for (engine::Sprite* s : all) {
        if (std::find(pieces.begin(), pieces.end(), s) != pieces.end()) continue;
        // Measured at the right edge of the box, so no part of a waiting piece can show.
        EXPECT_LT(s->boundingBox().maxX(), 0) << imageOf(*s);
    }
}

TEST_P(PlatingLayout, EverySlotLiesOnTheServingPlate) {
    const LayoutCase& c = GetParam();
    GameHarness h(1136, c.windowHeight);
    Plating* p = platingtest::open(h, c.dish);
    h.advance(1.05f);
    const engine::Rect plate = p->servingPlate->boundingBox();
    const std::vector<Vec2> slots = p->platingTargets(c.dish);
    EXPECT_EQ(slots.size(), c.rest.size());
    for (const Vec2& s : slots)
        EXPECT_TRUE(plate.containsPoint(s)) << s.x << "," << s.y;
}

INSTANTIATE_TEST_SUITE_P(Dishes, PlatingLayout, ::testing::ValuesIn(withTallScreens()));

// The numbers are those of a 768 window: dish 3's y of 292 is 228 plus 64. The tables also answer
// for dishes other than the open one, so a single scene opened for dish 6 is enough.
TEST(PlatingScene, SlotTablesHoldOffsetY) {
    GameHarness h(1136, 768);
    Plating* p = platingtest::open(h, 6);
    EXPECT_EQ(p->platingTargets(6),
              (std::vector<Vec2>{{636, 341}, {752, 338}, {691, 272}, {636, 227}, {765, 233}}));
    EXPECT_EQ(p->platingTargets(8),
              (std::vector<Vec2>{{760, 339}, {692, 209}, {650, 274}, {875, 269}, {805, 199}}));
    EXPECT_EQ(p->platingTargets(3), (std::vector<Vec2>{{722, 292}}));
    EXPECT_EQ(p->platingTargets(4), (std::vector<Vec2>{{838, 259}}));
    EXPECT_EQ(p->platingTargets(10), (std::vector<Vec2>{{781, 251}}));
    EXPECT_EQ(p->platingTargets(5), (std::vector<Vec2>{{740, 212}, {824, 212}}));
    EXPECT_EQ(p->platingTargets(7), (std::vector<Vec2>{{663, 261}, {742, 280}, {823, 260}}));
    // Dishes 1 and 9 use the same serving plate at the same place, so they share their slots.
    EXPECT_EQ(p->platingTargets(1), p->platingTargets(9));
    EXPECT_EQ(p->platingTargets(9), (std::vector<Vec2>{{645, 265}, {772, 266}}));
}

TEST(PlatingScene, MainPieceTakesTheDishImage) {
    for (const auto& [dish, image] :
         std::vector<std::pair<int, const char*>>{{3, "Daging"}, {4, "Salmon"}, {10, "Iga"}}) {
        GameHarness h;
        Plating* p = platingtest::open(h, dish);
        EXPECT_EQ(imageOf(*p->mainPiece), gfx(image)) << dish;
    }
}

// The first six codes belong to skewer 0 and the last six to skewer 1, each from the bottom up.
struct SkewerCase {
    const char* name;
    std::array<int, 12> codes;
};

void PrintTo(const SkewerCase& c, std::ostream* os) { *os << c.name; }

class PlatingSkewers : public ::testing::TestWithParam<SkewerCase> {};

TEST_P(PlatingSkewers, ShowTheThreadedCodesBottomToTopAsOneUnit) {
    GameHarness h(1136, 768);
    // The scene takes the order from this global when it opens, so it has to be written first.
    std::copy(GetParam().codes.begin(), GetParam().codes.end(), std::begin(CustomVar::urutanSate));
    Plating* p = platingtest::open(h, 1);
    h.advance(1.05f);
    for (int s = 0; s < 2; ++s) {
        engine::Sprite* stick = p->skewers[s];
        EXPECT_EQ(imageOf(*stick), "gfx/SceneMenu1MixVegetableBBQStep2/TusukSate1.png");
        float lastY = -1e9f;
        for (int j = 0; j < 6; ++j) {
            engine::Sprite* piece = p->skewerPieces[s][j];
            EXPECT_EQ(piece->parent(), stick);
            // Skewer 1's lowest piece has index 6 * 1 + 0 = 6, which is code 2 in the first order
            // below and code 3 in the second.
            EXPECT_EQ(imageOf(*piece), "gfx/SceneMenu1MixVegetableBBQStep2/ItemBakar" +
                                           std::to_string(GetParam().codes[6 * s + j]) + ".png");
            // Laid out 40 apart from 90 below the stick's centre, straight up the stick.
            const Vec2 world = stick->convertToWorldSpace(piece->position());
            EXPECT_FLOAT_EQ(world.x, stick->positionX());
            // Piece 0 is 90 below the centre and piece 5 is 110 above it, from -90 + 40 * 5.
            EXPECT_FLOAT_EQ(world.y, stick->positionY() - 90 + 40.0f * static_cast<float>(j));
            EXPECT_GT(world.y, lastY);
            lastY = world.y;
        }
        const Vec2 handle = stick->convertToWorldSpace(p->skewerFronts[s]->position());
        EXPECT_FLOAT_EQ(handle.y, stick->positionY() - 166);
        // Drawn over: piece 0 over piece 1 and so on, the handle over them all.
        const auto& kids = stick->children();
        ASSERT_EQ(kids.size(), 7u);
        // The children run the other way from the pieces: child 0 is piece 5 at the top, so where
        // two overlap the lower piece covers the one above it.
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(kids[static_cast<std::size_t>(j)].get(), p->skewerPieces[s][5 - j]);
        EXPECT_EQ(kids.back().get(), p->skewerFronts[s]);
    }
    EXPECT_EQ(p->skewers[0]->position(), (Vec2{170, 244}));
    EXPECT_EQ(p->skewers[1]->position(), (Vec2{320, 244}));
}

INSTANTIATE_TEST_SUITE_P(Orders, PlatingSkewers,
                         ::testing::Values(SkewerCase{"initial", {1, 2, 3, 4, 5, 2, 2, 1, 2, 3, 4, 5}},
                                           SkewerCase{"threaded", {5, 4, 2, 2, 3, 1, 3, 2, 5, 1, 2, 4}}));

TEST(PlatingScene, DrawOrderPutsTheResultUnderTheDialogAndTheOkButtonWithThePanel) {
    GameHarness h;
    Plating* p = platingtest::open(h, 5);
    std::vector<engine::Node*> order;
    for (const auto& c : p->children())
        order.push_back(c.get());
    const auto pos = [&](const engine::Node* n) {
        return std::find(order.begin(), order.end(), n) - order.begin();
    };
    // Add order of the pieces: sausage 0, corn 0, sausage 1, corn 1; shrimp i then mix i.
    EXPECT_LT(pos(p->background), pos(p->plate));
    EXPECT_LT(pos(p->plate), pos(p->servingPlate));
    EXPECT_LT(pos(p->servingPlate), pos(p->mainPiece));
    EXPECT_LT(pos(p->sausages[0]), pos(p->corn[0]));
    EXPECT_LT(pos(p->corn[0]), pos(p->sausages[1]));
    EXPECT_LT(pos(p->sausages[1]), pos(p->corn[1]));
    EXPECT_LT(pos(p->corn[1]), pos(p->chicken[0]));
    EXPECT_LT(pos(p->shrimps[0]), pos(p->gardenMix[0]));
    EXPECT_LT(pos(p->gardenMix[0]), pos(p->shrimps[1]));
    EXPECT_LT(pos(p->gardenMix[4]), pos(p->skewers[0]));
    // The dialog's veil comes over the OK and menu buttons too.
    const std::vector<engine::Node*> upper = {
        p->resultOverlay, p->resultLight, p->resultPanel,  p->resultText, p->menuHolder,
        p->dialogOverlay, p->dialogPanel, p->dialogHolder, p->fgTop,      p->fgBottom};
    EXPECT_EQ(std::vector<engine::Node*>(order.end() - static_cast<long>(upper.size()), order.end()), upper);
    EXPECT_EQ(p->menuHolder->localZOrder(), 2);
    EXPECT_EQ(p->dialogHolder->localZOrder(), 7);
    ASSERT_EQ(p->menuHolder->childCount(), 2u);
    EXPECT_EQ(p->menuHolder->children()[0].get(), p->buttonOk);
    EXPECT_EQ(p->menuHolder->children()[1].get(), p->buttonMenu);
    for (const engine::Node* n :
         {static_cast<const engine::Node*>(p->resultOverlay),
          static_cast<const engine::Node*>(p->resultLight), static_cast<const engine::Node*>(p->resultPanel),
          static_cast<const engine::Node*>(p->resultText), static_cast<const engine::Node*>(p->buttonOk)})
        EXPECT_FALSE(n->isVisible());
}

TEST(PlatingScene, OpensWithItsEventAndItsCueAfterASecond) {
    GameHarness h;
    platingtest::open(h, 7);
    h.advance(1.5f);
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"logEvent"}));
    EXPECT_EQ(h.eventsOf("java")[0]["args"][0], "SceneMenu3TenderloinSteakBBQSauceStep4");
    EXPECT_TRUE(h.eventsOf("music").empty());
    const auto sounds = platingtest::timedSounds(h);
    ASSERT_EQ(sounds.size(), 2u);
    // The first cue falls at the very opening, at exactly 0, while the second is a timed call and
    // gets a slack of just over one frame.
    EXPECT_EQ(sounds[0], (std::pair<std::string, double>{"sfx/bahan_masuk.ogg", 0.0}));
    EXPECT_EQ(sounds[1].first, "sfx/menu1_step4.ogg");
    EXPECT_NEAR(sounds[1].second, 1.0, 0.02);
}
