#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/MenuItem.h"
#include "tests/scenes/plating/PlatingTestSupport.h"

using engine::Vec2;
using platingtest::Plating;
using testsupport::GameHarness;

namespace {

// Far above every serving plate: a drop there misses.
constexpr Vec2 kMiss{568, 560};

class PlatingDish : public ::testing::TestWithParam<int> {
protected:
    int dish() const { return GetParam(); }
    platingtest::RestaurantStandIn restaurant;
    GameHarness h;
    Plating* p = platingtest::open(h, GetParam());

    std::vector<engine::Sprite*> pieces() const { return platingtest::piecesOf(*p, dish()); }
    Vec2 grip(std::size_t i) const { return platingtest::grip(*p, dish(), i); }
    void ready() { h.advance(1.05f); }
    // Drags piece i to `to` and lets go.
    void dragTo(std::size_t i, Vec2 to) { h.drag(grip(i), to, 0.2f); }
    bool holding() const { return p->draggingMain || p->dragIndex.has_value(); }
    int childIndex(const engine::Node* n) const {
        const auto& kids = p->children();
        return static_cast<int>(
            std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return c.get() == n; }) -
            kids.begin());
    }
};

std::string paramName(const ::testing::TestParamInfo<int>& info) {
    return "dish" + std::to_string(info.param);
}

}  // namespace

TEST_P(PlatingDish, EachPlacedPieceLandsInItsSlotAndTheLastStartsTheFinish) {
    ready();
    const std::vector<engine::Sprite*> all = pieces();
    const std::vector<Vec2> slots = p->platingTargets(dish());
    std::vector<engine::Sprite*> placedSoFar;
    // Last piece first, so that the order of placing and the piece index differ.
    for (std::size_t n = 0; n < all.size(); ++n) {
        const std::size_t i = all.size() - 1 - n;
        engine::Sprite* piece = all[i];
        const int before = static_cast<int>(h.soundsPlayed().size());
        dragTo(i, p->servingPlate->position());
        EXPECT_FALSE(holding());
        EXPECT_EQ(piece->tag(), Plating::kPlaced);
        EXPECT_EQ(piece->localZOrder(), 0);
        // Over every piece placed before it.
        for (const engine::Sprite* earlier : placedSoFar)
            EXPECT_GT(childIndex(piece), childIndex(earlier));
        placedSoFar.push_back(piece);
        if (!Plating::hasMainPiece(dish())) {
            EXPECT_EQ(p->placedCount, static_cast<int>(n + 1));
        }
        h.advance(0.52f);
        // Dish 8's pieces have their own places; the others fill the slots in turn.
        const std::size_t slot = dish() == 8 ? i : n;
        if (n + 1 < all.size()) {
            EXPECT_EQ(piece->position(), slots[slot]) << "piece " << i;
            const auto sounds = h.soundsPlayed();
            EXPECT_EQ(std::vector<std::string>(sounds.begin() + before, sounds.end()),
                      std::vector<std::string>{"sfx/pindah.ogg"});
            EXPECT_TRUE(p->buttonMenu->isEnabled());
        }
    }
    // The last one: its cue, the plate leaving, the finish under way.
    EXPECT_FALSE(p->buttonMenu->isEnabled());
    EXPECT_TRUE(p->plate->hasRunningAction());
    h.advance(0.5f);
    EXPECT_FLOAT_EQ(p->plate->positionX(), p->posPiring(dish()).x - 850);
    // The serving plate and the pieces went to the middle together.
    EXPECT_FLOAT_EQ(p->servingPlate->positionX(), 568);
    const float dx = 568 - p->posPiringSaji(dish()).x;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::size_t slot = dish() == 8 ? i : all.size() - 1 - i;
        EXPECT_NEAR(all[i]->positionX(), slots[slot].x + dx, 1e-3) << "piece " << i;
        EXPECT_FLOAT_EQ(all[i]->positionY(), slots[slot].y);
    }
}

TEST_P(PlatingDish, APieceDroppedOffThePlateGlidesBackAndCanBeTakenAgain) {
    ready();
    const Vec2 rest = pieces()[0]->position();
    dragTo(0, kMiss);
    engine::Sprite* piece = pieces()[0];
    EXPECT_FALSE(holding());
    EXPECT_NE(piece->tag(), Plating::kPlaced);
    EXPECT_EQ(p->placedCount, 0);
    if (!Plating::hasMainPiece(dish()) && dish() != 1) {
        EXPECT_EQ(piece->localZOrder(), 1);
    }
    h.advance(0.25f);
    EXPECT_GT(piece->positionY(), rest.y + 1);
    // While it glides, it cannot be caught.
    h.down(grip(0));
    EXPECT_FALSE(holding());
    h.up(piece->position());
    h.advance(0.3f);
    EXPECT_EQ(piece->position(), rest);
    EXPECT_TRUE(std::find(h.soundsPlayed().begin(), h.soundsPlayed().end(), "sfx/pindah.ogg") !=
                h.soundsPlayed().end());

    // Back at rest it is taken as before and follows the finger exactly.
    h.down(grip(0));
    EXPECT_TRUE(holding());
    h.move({500, 400});
    EXPECT_EQ(piece->position(), (Vec2{500, 400}));
    h.move(p->servingPlate->position());
    h.up(p->servingPlate->position());
    EXPECT_EQ(piece->tag(), Plating::kPlaced);
}

TEST_P(PlatingDish, APlacedPieceIsNeverTakenAgain) {
    ready();
    dragTo(0, p->servingPlate->position());
    engine::Sprite* piece = pieces()[0];
    // Past the landing, and for a single piece past its glide to the middle too.
    h.advance(1.1f);
    ASSERT_FALSE(piece->hasRunningAction());
    ASSERT_FALSE(p->frozen);
    const Vec2 placed = piece->position();
    const Vec2 touch = dish() == 1 ? piece->convertToWorldSpace(p->skewerPieces[0][2]->position()) : placed;
    h.down(touch);
    EXPECT_FALSE(holding());
    h.move({400, 500});
    h.up({400, 500});
    EXPECT_EQ(piece->position(), placed);
}

TEST_P(PlatingDish, NothingIsTakenWhileThePiecesSlideIn) {
    // Half-way in: the touch lands on the moving piece.
    h.advance(0.5f);
    engine::Sprite* piece = pieces()[0];
    ASSERT_TRUE(piece->hasRunningAction());
    h.down(grip(0));
    EXPECT_FALSE(holding());
    h.move({600, 500});
    h.up({600, 500});
    h.advance(0.6f);
    EXPECT_EQ(piece->position(), platingtest::piecesOf(*p, dish())[0]->position());
    EXPECT_FALSE(piece->hasRunningAction());
}

INSTANTIATE_TEST_SUITE_P(Dishes, PlatingDish, ::testing::ValuesIn(platingtest::servedDishes()), paramName);

TEST(PlatingTouch, ClaimedAnywhereWhenNotFrozenAndNowhereWhenFrozen) {
    GameHarness h;
    Plating* p = platingtest::open(h, 5);
    h.advance(1.05f);
    const auto lastBeganClaimed = [&] {
        for (auto it = h.inputs().rbegin(); it != h.inputs().rend(); ++it)
            if (it->event.kind == engine::InputEvent::Kind::TouchDown) return it->claimed;
        return false;
    };
    h.down({600, 500});  // on nothing
    EXPECT_TRUE(lastBeganClaimed());
    EXPECT_FALSE(p->dragIndex.has_value());
    h.up({600, 500});

    p->frozen = true;
    h.down(p->sausages[0]->position());
    EXPECT_FALSE(lastBeganClaimed());
    EXPECT_FALSE(p->dragIndex.has_value());
    p->frozen = false;  // thawing mid-touch hands nothing over
    h.move(p->servingPlate->position());
    h.up(p->servingPlate->position());
    EXPECT_EQ(p->placedCount, 0);
}

TEST(PlatingTouch, ASkewerIsHeldByItsVegetablesNotByTheBareStick) {
    GameHarness h;
    Plating* p = platingtest::open(h, 1);
    h.advance(1.05f);
    engine::Sprite* stick = p->skewers[1];
    // The stick's top end, above its highest vegetable.
    h.down({stick->positionX(), stick->boundingBox().maxY() - 5});
    EXPECT_FALSE(p->dragIndex.has_value());
    h.up({stick->positionX(), stick->boundingBox().maxY() - 5});
    // The lowest vegetable's left edge, off the stick itself.
    const Vec2 lowest = stick->convertToWorldSpace(p->skewerPieces[1][0]->position());
    h.down({lowest.x - 25, lowest.y});
    EXPECT_EQ(p->dragIndex, 1);
    EXPECT_EQ(stick->localZOrder(), 0);
    EXPECT_EQ(p->dragStart, stick->position());
    h.up({lowest.x - 25, lowest.y});
}
