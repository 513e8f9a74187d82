/*
 * Plays the salmon step: brush a side with sauce, tap to turn it, brush and turn the other side,
 * then drag the fillet to the plate. Brushing marks points on a grid and a side is done at fifty
 * marks, which moves phase to kTurning. The first turn resets the grid and strokes for the new
 * side; the second leads to kPlating and brings in the plate. The layout is checked at two window
 * heights, the play at the harness's default size, with brushSide and turn carrying a test from
 * one phase to the next.
 */
#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/TurnOver.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep3.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using Step = SceneMenu4SalmonBBQwithLemonSauceStep3;
using testsupport::GameHarness;

namespace {

class SalmonGrilling : public ::testing::Test {
protected:
    // The members are initialised before this body runs, although they stand below it, so the step
    // is already open here.
    SalmonGrilling() { h.advance(1.1f); }  // bowl and brush have come in

    sausagetest::StandIn plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    sausagetest::StandIn restaurant = sausagetest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);

    // Sweeps the brush over the fillet point by point until the side is done.
    void brushSide() {
        // The sweep has 7 rows of 11 points, 77 in all, for the fifty that are needed, so some may
        // miss the fillet. It stops as soon as brushedSides rises, because further moves would
        // belong to a side already done.
        const int sides = step->brushedSides;
        const Vec2 fish = step->salmon->position();
        h.down(step->brush->position());
        for (float dy = -105; dy <= 105 && step->brushedSides == sides; dy += 35)
            for (float dx = -175; dx <= 175 && step->brushedSides == sides; dx += 35)
                h.move(fish + Vec2{dx, dy});
        h.up(fish);
        h.advance(0.55f);
    }
    void turn() {
        h.tap(step->salmon->position());
        // The extra 0.05 s puts the clock just past the end of the turn, when input is accepted
        // again.
        h.advance(scenes::TurnOver::kSeconds + 0.05f);
    }
};

}  // namespace

// offsetY is the expected value, written out and not read from the step, so the layout is checked
// against it: (768 - 640) / 2 = 64.
struct SalmonScreen {
    int windowHeight;
    float offsetY;
};

void PrintTo(const SalmonScreen& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

// Opens the step inside the test, because the window height varies and the plate is also checked
// before any time has passed.
class SalmonGrillingLayout : public ::testing::TestWithParam<SalmonScreen> {};

TEST_P(SalmonGrillingLayout, TheFilletLiesOnTheGrillWithItsBowlAndBrushBeside) {
    auto plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    GameHarness h(1136, GetParam().windowHeight);
    Step* step = sausagetest::open<Step>(h);
    const float oy = GetParam().offsetY;
    // 941 is the plate's final x, and 850 more puts it at 1791, beyond the 1136 wide window. It
    // stays there until the second turn.
    EXPECT_EQ(step->plate->position(), (Vec2{941 + 850, 252 + oy}));
    h.advance(1.1f);
    EXPECT_EQ(step->background->position(), (Vec2{568, 320 + oy}));
    EXPECT_EQ(step->salmon->position(), (Vec2{333, 241 + oy}));
    EXPECT_EQ(step->grilledSalmon->position(), (Vec2{333, 241 + oy}));
    EXPECT_FALSE(step->grilledSalmon->isVisible());
    // Opacity 100 and scale 1.05 are set while the sprite is still hidden; they are the values it
    // shows after the first turn.
    EXPECT_EQ(step->grilledSalmon->opacity(), 100);
    EXPECT_FLOAT_EQ(step->grilledSalmon->scale(), 1.05f);
    EXPECT_EQ(step->sauce->position(), (Vec2{333, 250 + oy}));
    EXPECT_EQ(step->sauce->parent(), step->sauceClip);
    EXPECT_EQ(step->sauceBowl->position(), (Vec2{970, 256 + oy}));
    EXPECT_EQ(step->brush->position(), (Vec2{1011, 326 + oy}));
    EXPECT_EQ(step->plate->position(), (Vec2{941 + 850, 252 + oy})) << "the plate stays out";
    EXPECT_EQ(step->hintRing->position(), (Vec2{340, 98 + oy}));
    EXPECT_FALSE(step->sauceClip->isInverted());
    EXPECT_FLOAT_EQ(step->sauceClip->alphaThreshold(), 0.05f);
    std::vector<engine::Node*> order;
    for (const auto& c : step->children())
        order.push_back(c.get());
    const std::vector<engine::Node*> own = {
        step->background, step->grillBase,     step->coals,     step->grate,     step->plate,
        step->salmon,     step->grilledSalmon, step->sauceClip, step->sauceBowl, step->brush,
        step->hintRing,   step->hintMarker,    step->plateHint};
    // Stops the test if there are too few children, since the range below would otherwise run past
    // the end of order.
    ASSERT_GT(order.size(), own.size());
    EXPECT_EQ(std::vector<engine::Node*>(order.begin(), order.begin() + own.size()), own);
}

INSTANTIATE_TEST_SUITE_P(Screens, SalmonGrillingLayout,
                         ::testing::Values(SalmonScreen{640, 0}, SalmonScreen{768, 64}));

TEST_F(SalmonGrilling, OnlyMovesOverTheFilletCountAndFiftyDistinctPointsDoASide) {
    // Away from the fillet: no marks, no dabs, no sound.
    h.down(step->brush->position());
    h.move({800, 560});
    h.move({700, 600});
    EXPECT_EQ(step->brushing().grid().markedCount(), 0);
    EXPECT_EQ(step->brushing().strokes().dabCount(), 0u);
    // Still over one spot: one mark, however many moves; lifting stops the sound.
    for (int i = 0; i < 5; ++i)
        h.move(step->salmon->position());
    // The grid counts distinct points, so five moves over the same place add one mark.
    EXPECT_EQ(step->brushing().grid().markedCount(), 1);
    EXPECT_TRUE(sausagetest::loopStillPlaying(h, "sfx/selai.ogg"));
    h.up(step->salmon->position());
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/selai.ogg"));
    // A tap on the salmon while brushing turns nothing.
    h.tap(step->salmon->position());
    EXPECT_FALSE(step->salmon->hasRunningAction());
    brushSide();
    EXPECT_EQ(step->brushedSides, 1);
    // The centre mark made earlier counts as one of the fifty, because nothing was reset in
    // between.
    EXPECT_EQ(step->brushing().grid().markedCount(), 50);
    EXPECT_EQ(step->phase, Step::kTurning);
    // A finished side inverts the clip and hides the strokes. Both the clip and the marks must be
    // set back before the next side, which the next test checks after the turn.
    EXPECT_TRUE(step->sauceClip->isInverted());
    EXPECT_FALSE(step->strokeLayer->isVisible());
    EXPECT_TRUE(step->hintRing->isVisible());
}

TEST_F(SalmonGrilling, TheFirstTurnMirrorsAndTheSecondBringsTheGrilledSideUp) {
    brushSide();
    h.tap({700, 560});  // anything but the salmon does nothing
    EXPECT_EQ(step->phase, Step::kTurning);
    h.tap(step->salmon->position());
    EXPECT_TRUE(step->frozen);
    h.advance(scenes::TurnOver::kGrowSeconds - 0.05f);
    // Taken 0.05 s before the growing ends, hence the tolerance around the peak scale of 1.15.
    EXPECT_NEAR(step->grilledSalmon->scaleX(), 1.15f, 0.02f);
    h.advance(0.5f);
    EXPECT_FALSE(step->frozen);
    EXPECT_TRUE(step->salmon->isFlippedX());
    EXPECT_TRUE(step->grilledSalmon->isVisible());
    EXPECT_EQ(step->grilledSalmon->opacity(), 100);
    EXPECT_FLOAT_EQ(step->grilledSalmon->scale(), 1.05f);
    // The new side starts unsauced.
    EXPECT_FALSE(step->sauceClip->isInverted());
    EXPECT_EQ(step->brushing().grid().markedCount(), 0);
    EXPECT_EQ(step->brushing().strokes().dabCount(), 0u);

    brushSide();
    h.advance(1.5f);
    EXPECT_GT(step->brush->positionX(), 1136) << "brush and bowl leave after the second side";
    h.tap(step->salmon->position());
    // The phase changes with the tap itself, while the fillet is still turning. The grilled sprite
    // is opaque after 0.55 s and the raw one has faded out by 1.05 s.
    EXPECT_EQ(step->phase, Step::kPlating);
    h.advance(0.55f);
    EXPECT_EQ(step->grilledSalmon->opacity(), 255);
    h.advance(0.5f);
    EXPECT_EQ(step->salmon->opacity(), 0);
    EXPECT_FALSE(step->salmon->isFlippedX());
    EXPECT_FALSE(step->grilledSalmon->isFlippedX());
    // The plate has now come in by the 850 it was held back.
    EXPECT_EQ(step->plate->position(), (Vec2{941, 252}));
}

TEST_F(SalmonGrilling, OffThePlateTheSalmonComesBackAndOnItTheDishGoesToPlating) {
    brushSide();
    turn();
    brushSide();
    turn();
    // The plate slides in after the second turn and must have arrived before it can serve as a
    // drop target.
    h.advance(1.1f);
    const Vec2 home = step->grilledSalmon->position();
    h.drag(home, {700, 560}, 0.2f);
    EXPECT_EQ(step->grilledSalmon->position(), home);
    EXPECT_EQ(step->goNext, 0);
    h.drag(home, step->plate->position(), 0.2f);
    // goNext and the tag are set on release, before the fillet has slid to the plate's centre,
    // which takes about half a second.
    EXPECT_EQ(step->goNext, 1);
    EXPECT_EQ(step->grilledSalmon->tag(), Step::kOnPlate);
    EXPECT_FALSE(step->plateHint->isVisible());
    h.advance(0.55f);
    EXPECT_EQ(step->grilledSalmon->position(), step->plate->position());
    EXPECT_TRUE(h.runUntil(
        [&] { return h.scenesOpened().back() == "StandIn:SceneMenu3TenderloinSteakBBQSauceStep4"; }, 0.6f));
    // Plating is shared with the ribs recipe, which leaves 10 here; 4 marks the salmon.
    EXPECT_EQ(CustomVar::callerScene, 4);
}
