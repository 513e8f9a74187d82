#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/TurnOver.h"
#include "scenes/recipes/7/SceneMenu7ChickenBBQStep2.h"
#include "tests/scenes/corn/CornTestSupport.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using corntest::ScreenCase;
using engine::Vec2;
using Step = SceneMenu7ChickenBBQStep2;
using testsupport::GameHarness;

namespace {

class ChickenGrilling : public ::testing::TestWithParam<ScreenCase> {
protected:
    // Members are built in declaration order before this body runs, so the step is already open
    // when the clock moves. The 1.1 s then lets it settle before a test touches anything.
    ChickenGrilling() : h(1136, GetParam().windowHeight) { h.advance(1.1f); }

    // Declared ahead of the harness and the step, so it exists before the step opens and is
    // destroyed after both.
    sausagetest::StandIn plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);
    float oy = GetParam().offsetY;

    // Sweeps one held finger over the grid points with x up to 650 and y up to 450. The phase is
    // checked before each point, so the sweep ends as soon as the side is done. Called outside
    // phase 1 it makes no moves at all, only a press and a lift.
    void brushSide() {
        h.down(step->brush->position());
        for (std::size_t i = 0; i < scenes::CoverageGrid::kPoints && step->phase == 1; ++i) {
            const Vec2 p = scenes::CoverageGrid::point(i);
            if (p.x <= 650 && p.y <= 450) h.move(p);
        }
        h.up(step->brush->position());
    }
    // The extra 0.05 s carries the clock just past the end of the turn, so the next tap does not
    // fall within it.
    void turn(int c) {
        h.tap(step->chickenSpots[static_cast<std::size_t>(c)]);
        h.advance(scenes::TurnOver::kSeconds + 0.05f);
    }
    void turnAll() {
        for (int c = 0; c < Step::kPieces; ++c)
            turn(c);
    }
};

}  // namespace

TEST_P(ChickenGrilling, TheGrillPiecesBowlAndBrushStandInTheirPlacesAndOrder) {
    EXPECT_EQ(step->background->position(), (Vec2{568, 320 + oy}));
    EXPECT_EQ(step->grate->position(), (Vec2{327, 204 + oy}));
    // At x = 1816 the plate is beyond the right edge of the 1136 wide screen; it comes in by 850
    // after the last turn.
    EXPECT_EQ(step->plate->position(), (Vec2{966 + 850, 277 + oy}));
    const float xs[3] = {149, 338, 527};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(step->rawSide[i]->position(), (Vec2{xs[i], 225 + oy}));
        EXPECT_EQ(step->grilledSide[i]->position(), (Vec2{xs[i], 225 + oy}));
        EXPECT_EQ(step->grilledSide[i]->opacity(), 100);
        EXPECT_FALSE(step->grilledSide[i]->isVisible());
        EXPECT_EQ(step->sauceLayer[i]->parent(), step->sauceClip);
        EXPECT_EQ(step->sauceLayer[i]->position(), (Vec2{xs[i], 225 + oy}));
    }
    EXPECT_EQ(step->hintRing->position(), (Vec2{340, 98 + oy}));
    EXPECT_EQ(step->plateHint->position(), (Vec2{652, 246 + oy}));
    EXPECT_EQ(step->sauceBowl->position(), (Vec2{964, 248 + oy}));
    EXPECT_EQ(GameHarness::centreOf(*step->sauce), (Vec2{963, 251 + oy}));
    EXPECT_EQ(GameHarness::centreOf(*step->sauceBowlFront), (Vec2{964, 222 + oy}));
    EXPECT_EQ(step->brush->position(), (Vec2{1027, 323 + oy}));
    std::vector<engine::Node*> order;
    for (const auto& c : step->children())
        order.push_back(c.get());
    const std::vector<engine::Node*> own = {
        step->background,     step->grillBody,      step->coals,      step->grate,          step->plate,
        step->rawSide[0],     step->grilledSide[0], step->rawSide[1], step->grilledSide[1], step->rawSide[2],
        step->grilledSide[2], step->sauceClip,      step->hintRing,   step->hintPointer,    step->plateHint,
        step->sauceBowl,      step->brush};
    // The step has further children after these. The size check must stop the test on failure,
    // because the next line would otherwise form an iterator past the end of the list.
    ASSERT_GT(order.size(), own.size());
    EXPECT_EQ(std::vector<engine::Node*>(order.begin(), order.begin() + own.size()), own);
}

TEST_P(ChickenGrilling, ASideNeedsSeventyFiveMarksOfSmallChickenDabsOverTheGrate) {
    h.down(step->brush->position());
    h.move({900, 500 + oy});  // off the grate: nothing
    EXPECT_EQ(step->strokes().dabCount(), 0u);
    h.move({300, 250});
    // The newest dab is the last child of the stroke layer. It is held by reference, so its checks
    // come before the next input can change that list. The finger at (300, 250) leaves a dab 50 to
    // the left and 75 below, with no offsetY on either screen.
    const auto& dab = static_cast<const engine::Sprite&>(*step->strokeLayer->children().back());
    EXPECT_EQ(dab.texture(), step->rawSide[0]->texture());
    EXPECT_FLOAT_EQ(dab.scale(), 0.25f);
    EXPECT_EQ(dab.position(), (Vec2{250, 175}));
    h.up({300, 250});
    EXPECT_EQ(step->coverMarks().markedCount(), 1);  // kept when the finger lifts
    // The mark from the first stroke still counts, so this sweep adds 74. It stops at the
    // threshold, which is why the total is exactly 75 and not the number of points it could reach.
    brushSide();
    EXPECT_EQ(step->coverMarks().markedCount(), 75);
    EXPECT_EQ(step->phase, 2);
    EXPECT_EQ(step->brushedSides, 1);
    EXPECT_TRUE(step->sauceClip->isInverted());
    EXPECT_TRUE(step->hintRing->isVisible());
}

TEST_P(ChickenGrilling, EachPieceTurnsOnceASideAndTheSecondTurnShowsItGrilled) {
    brushSide();
    turn(0);
    EXPECT_TRUE(step->rawSide[0]->isFlippedX());
    EXPECT_EQ(step->grilledSide[0]->opacity(), 100);
    EXPECT_TRUE(step->grilledSide[0]->isVisible());
    EXPECT_FALSE(step->sauceLayer[0]->isVisible());
    h.tap(step->chickenSpots[0]);  // turned already this side
    EXPECT_FALSE(step->frozen);
    turn(1);
    turn(2);
    // The third turn ends the side: the step goes back to phase 1 with the turn count, the marks
    // and the piece tags cleared. Without that reset, the second side would start out as already
    // brushed and turned.
    h.advance(0.1f);
    EXPECT_EQ(step->phase, 1);
    EXPECT_EQ(step->chickensTurned, 0);
    EXPECT_EQ(step->coverMarks().markedCount(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(step->sauceLayer[i]->isVisible()) << i;
        EXPECT_FLOAT_EQ(step->sauceLayer[i]->scaleX(), 1.0f) << i;
        EXPECT_EQ(step->rawSide[i]->tag(), 0) << i;
    }
    brushSide();
    h.advance(1.6f);  // the brush and the bowl leave after the second side
    EXPECT_GT(step->brush->positionX(), 1136);
    EXPECT_GT(step->sauceBowl->positionX(), 1136);
    h.tap(step->chickenSpots[1]);
    // Opacity stands at 100 until the second turn. The two waits sample the fade at 0.65 s, when
    // it is under way, and at 0.95 s, when the grilled side has fully replaced the raw one.
    h.advance(0.65f);
    EXPECT_GT(step->grilledSide[1]->opacity(), 100);  // fading in since the mirror
    h.advance(0.3f);
    EXPECT_EQ(step->grilledSide[1]->opacity(), 255);
    EXPECT_EQ(step->rawSide[1]->opacity(), 0);
    EXPECT_FALSE(step->rawSide[1]->isFlippedX());
    turn(0);
    EXPECT_EQ(step->phase, 2);
    turn(2);
    EXPECT_EQ(step->phase, 3);
    h.advance(0.3f);
    EXPECT_EQ(step->plate->position(), (Vec2{966, 277 + oy}));
    EXPECT_TRUE(step->plateHint->isVisible());
}

TEST_P(ChickenGrilling, PiecesGoToThePlateByIndexAndAFingerWithoutOneMovesNothing) {
    for (int side = 0; side < 2; ++side) {
        brushSide();
        turnAll();
        h.advance(1.7f);
    }
    ASSERT_EQ(step->phase, 3);
    // A touch that began on nothing carries nothing over the pieces.
    h.drag(std::vector<Vec2>{{700, 550 + oy}, step->chickenSpots[0], step->chickenSpots[2], {966, 277 + oy}},
           0.4f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(step->grilledSide[i]->position(), step->chickenSpots[i]) << i;
    EXPECT_FALSE(step->heldChicken.has_value());

    h.drag(step->chickenSpots[1], {700, 500 + oy}, 0.3f);  // off the plate: back to its spot
    EXPECT_EQ(step->grilledSide[1]->position(), step->chickenSpots[1]);
    h.clearEvents();
    for (int c : {2, 0, 1})
        h.drag(step->chickenSpots[static_cast<std::size_t>(c)], {966, 277 + oy}, 0.3f);
    EXPECT_FALSE(step->plateHint->isVisible());
    EXPECT_EQ(step->goNext, 1);
    h.advance(0.55f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(step->grilledSide[i]->position(), (Vec2{866.0f + 100 * i, 277 + oy})) << i;
    const auto sounds = h.soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx/pindah.ogg"), 3);
    h.advance(0.5f);
    EXPECT_EQ(CustomVar::callerScene, 7);
    EXPECT_EQ(h.scenesOpened(), std::vector<std::string>{"StandIn:SceneMenu3TenderloinSteakBBQSauceStep4"});
}

// The second screen is 128 taller than the first, and its offset is half of that, 64.
INSTANTIATE_TEST_SUITE_P(Screens, ChickenGrilling,
                         ::testing::Values(ScreenCase{640, 0}, ScreenCase{768, 64}));
