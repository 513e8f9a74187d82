#include <gtest/gtest.h>

#include <array>

#include "core/CustomVar.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/TurnOver.h"
#include "scenes/recipes/5/SceneMenu5SosisBBQStep2.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using Step = SceneMenu5SosisBBQStep2;
using testsupport::GameHarness;

namespace {

constexpr const char* kSelai = "sfx/selai.ogg";
// Where the two sausages lie on the grill (no offsetY).
constexpr std::array<Vec2, 2> kSausageAt = {Vec2{235, 176}, Vec2{482, 176}};

class Grilling : public ::testing::Test {
protected:
    Grilling() { h.advance(1.1f); }  // the butter brush and bowl have slid in

    sausagetest::StandIn plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    sausagetest::StandIn restaurant = sausagetest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);

    engine::Sprite* brush() const { return step->stage == 3 ? step->sauceBrush : step->butterBrush; }
    void brushPass() { sausagetest::brushPass(h, *step); }
    void turn(int c) {
        // Taps 80 above the sausage's position, where its butter layer is placed, then waits
        // slightly longer than a turn so the step is thawed again.
        h.tap(kSausageAt[static_cast<std::size_t>(c)] + Vec2{0, 80});
        h.advance(scenes::TurnOver::kSeconds + 0.05f);
    }
    void turnBoth() {
        turn(0);
        turn(1);
    }
    // Through all four passes to the plate.
    void cookThrough() {
        // Order matters: a pass is brushed before it is turned, and it ends only when both
        // sausages have been turned.
        for (int pass = 0; pass < 4; ++pass) {
            brushPass();
            turnBoth();
            h.advance(1.8f);  // the sauce brush comes in after the butter is done
        }
    }
};

}  // namespace

struct ScreenCase {
    int windowHeight;
    float offsetY;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

class GrillingLayout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(GrillingLayout, CookingElementsStayAtTheBottomWhileTheFrameMovesUp) {
    auto plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    GameHarness h(1136, GetParam().windowHeight);
    Step* step = sausagetest::open<Step>(h);
    h.advance(1.1f);
    const float oy = GetParam().offsetY;
    EXPECT_EQ(step->offsetY, static_cast<int>(oy));
    // Cooking positions carry no oy, as they are the same at both heights, while plateHint and the
    // menu button below do carry it.
    EXPECT_EQ(step->background->position(), (Vec2{568, 320}));
    EXPECT_FLOAT_EQ(step->fgTop->boundingBox().minY(), 640);
    EXPECT_EQ(step->grillBase->position(), (Vec2{474, 326}));
    EXPECT_EQ(step->coals->position(), (Vec2{327, 204}));
    EXPECT_EQ(step->grillTop->position(), (Vec2{327, 204}));
    // Waits 850 to the right of its final place, 952 + 850 = 1802, like the sauce brush and bowl
    // further down.
    EXPECT_EQ(step->plate->position(), (Vec2{1802, 250}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(step->sideA[i]->position(), kSausageAt[i]);
        EXPECT_EQ(step->sideB[i]->position(), kSausageAt[i]);
        // The second side is already at opacity 100 while hidden, the shade it has when the first
        // turn reveals it.
        EXPECT_FALSE(step->sideB[i]->isVisible());
        EXPECT_EQ(step->sideB[i]->opacity(), 100);
        EXPECT_EQ(step->butterLayer[i]->position(), (kSausageAt[i] + Vec2{0, 80}));
        EXPECT_TRUE(step->butterLayer[i]->isVisible());
        EXPECT_FALSE(step->sauceLayer[i]->isVisible());
        EXPECT_EQ(step->butterLayer[i]->parent(), step->sauceClip);
    }
    EXPECT_EQ(step->turnHintRing->position(), (Vec2{340, 98}));
    EXPECT_EQ(step->turnHintRing->percentage(), 0);
    EXPECT_FALSE(step->turnHintArrow->isVisible());
    EXPECT_EQ(step->plateHint->position(), (Vec2{652, 246 + oy}));
    EXPECT_FALSE(step->plateHint->isVisible());
    EXPECT_EQ(step->buttonMenu->position(), (Vec2{57, 586 + oy}));
    EXPECT_EQ(step->butterBrush->position(), (Vec2{1020, 398}));
    EXPECT_EQ(step->butterBowl->position(), (Vec2{959, 328}));
    EXPECT_EQ(GameHarness::centreOf(*step->butter), (Vec2{963, 331}));
    EXPECT_EQ(GameHarness::centreOf(*step->butterBowlFront), (Vec2{959, 303}));
    EXPECT_EQ(step->sauceBrush->position(), (Vec2{1891, 255}));
    EXPECT_EQ(step->sauceBowl->position(), (Vec2{1828, 182}));
    EXPECT_FALSE(step->sauceClip->isInverted());
    EXPECT_FLOAT_EQ(step->sauceClip->alphaThreshold(), 0.05f);
    // The strokes form the stencil, so a layer appears where the brush has dabbed, and the
    // threshold leaves out nearly clear pixels.
    EXPECT_EQ(step->sauceClip->stencil(), step->strokeLayer);

    std::vector<engine::Node*> order;
    for (const auto& c : step->children())
        order.push_back(c.get());
    const std::vector<engine::Node*> own = {
        step->background,   step->grillBase,     step->coals,     step->grillTop,   step->plate,
        step->sideA[0],     step->sideB[0],      step->sideA[1],  step->sideB[1],   step->sauceClip,
        step->turnHintRing, step->turnHintArrow, step->plateHint, step->butterBowl, step->butterBrush,
        step->sauceBowl,    step->sauceBrush};
    // Stops the test here if there are too few children, as the range built below would then run
    // past the end.
    ASSERT_GT(order.size(), own.size());
    EXPECT_EQ(std::vector<engine::Node*>(order.begin(), order.begin() + own.size()), own);
}

INSTANTIATE_TEST_SUITE_P(Screens, GrillingLayout, ::testing::Values(ScreenCase{640, 0}, ScreenCase{768, 64}));

// Uses no fixture, as that would already have advanced past the slide in.
TEST(GrillingOpening, TheButterSlidesInAndTheCueComesAfterASecond) {
    auto plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);
    EXPECT_FALSE(step->frozen);
    EXPECT_TRUE(step->coals->hasRunningAction());
    h.advance(0.4f);
    // A brush still sliding in cannot be taken, and the touch is not claimed.
    h.down(step->butterBrush->position());
    EXPECT_FALSE(h.inputs().back().claimed);
    EXPECT_FALSE(step->holdingButter);
    h.up(step->butterBrush->position());
    // 0.4 + 0.7 = 1.1 s, enough for both the cue after one second and the end of the slide.
    h.advance(0.7f);
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/menu5_step2.ogg"}));
    EXPECT_EQ(step->butterBrush->position(), (Vec2{1020, 398}));
    EXPECT_TRUE(h.eventsOf("music").empty());
}

TEST_F(Grilling, BrushingAwayFromTheGrillDrawsAndMarksNothing) {
    h.down(step->butterBrush->position());
    EXPECT_TRUE(step->holdingButter);
    for (Vec2 p : {Vec2{900, 450}, Vec2{760, 500}, Vec2{800, 600}, Vec2{720, 497}})
        h.move(p);
    EXPECT_EQ(step->strokes().dabCount(), 0u);
    EXPECT_EQ(step->coverGrid.markedCount(), 0);
    EXPECT_EQ(sausagetest::loopsStarted(h, kSelai), 0);
    EXPECT_EQ(step->butterBrush->position(), (Vec2{720, 497}));

    h.move({719, 493});  // the brush's corner just touches the grate's
    EXPECT_EQ(step->strokes().dabCount(), 1u);
    EXPECT_EQ(sausagetest::loopsStarted(h, kSelai), 1);
}

TEST_F(Grilling, AStillFingerMarksOnePointButKeepsDabbing) {
    h.down(step->butterBrush->position());
    for (int i = 0; i < 10; ++i)
        h.move({300, 250});
    // (300, 250) marks point 107, row 4 column 7, again and again: dabs count moves, marks count
    // points.
    EXPECT_EQ(step->coverGrid.markedCount(), 1);
    EXPECT_TRUE(step->coverGrid.isMarked(4 * 25 + 7));
    ASSERT_EQ(step->strokes().dabCount(), 10u);
    const engine::Node& dab = *step->strokeLayer->children().front();
    // The dab sits at an offset of (-50, -75) from the finger: (300 - 50, 250 - 75).
    EXPECT_EQ(dab.position(), (Vec2{250, 175}));
    EXPECT_FLOAT_EQ(dab.scale(), 0.5f);
    EXPECT_EQ(sausagetest::loopsStarted(h, kSelai), 1);
}

TEST_F(Grilling, LiftingTheFingerPutsTheBrushBackAndKeepsTheMarks) {
    const Vec2 rest = step->butterBrush->position();
    h.down(rest);
    h.move({300, 250});
    h.move({400, 300});
    h.up({400, 300});
    EXPECT_FALSE(step->holdingButter);
    EXPECT_EQ(step->butterBrush->position(), rest);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, kSelai));
    // (300, 250) marks 107 and (400, 300) marks 6 * 25 + 10 = 160, so the two moves count
    // separately.
    EXPECT_EQ(step->coverGrid.markedCount(), 2);
    EXPECT_EQ(step->stage, 1);
}

TEST_F(Grilling, SeventyFiveMarksEndAPassAndAskForATurn) {
    const Vec2 rest = step->butterBrush->position();
    h.down(rest);
    std::size_t i = 0;
    // Visits the grid's points row by row; a touch marks at most one point, so the count cannot
    // jump past 74. The index bound ends the loop even if 74 is not reached.
    for (; step->coverGrid.markedCount() < 74 && i < scenes::CoverageGrid::kPoints; ++i) {
        const Vec2 p = scenes::CoverageGrid::point(i);
        // Keeps to the lower left, over the grill, since strokes away from it mark nothing.
        if (p.x <= 650 && p.y <= 450) h.move(p);
    }
    EXPECT_EQ(step->stage, 1);
    EXPECT_TRUE(step->holdingButter);
    // Forgets the earlier sounds, so the list checked below holds just those from the end of the
    // pass.
    h.clearEvents();
    EXPECT_EQ(step->coverGrid.markedCount(), 74);
    // The same index goes on, so one new mark takes the count from 74 to 75, a fifth of the 375
    // points.
    for (; step->coverGrid.markedCount() < 75 && i < scenes::CoverageGrid::kPoints; ++i) {
        const Vec2 p = scenes::CoverageGrid::point(i);
        if (p.x <= 650 && p.y <= 450) h.move(p);
    }
    const Vec2 releasedAt = step->butterBrush->position();
    EXPECT_EQ(step->passesDone, 1);
    EXPECT_EQ(step->stage, 2);
    EXPECT_FALSE(step->holdingButter);
    // With the clip inverted and the strokes hidden, the whole layer shows instead of only the
    // brushed part.
    EXPECT_TRUE(step->sauceClip->isInverted());
    EXPECT_FALSE(step->strokeLayer->isVisible());
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, kSelai));
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/menu1_step3.ogg"}));
    EXPECT_TRUE(step->turnHintRing->isVisible());
    EXPECT_TRUE(step->turnHintArrow->isVisible());

    // The finger goes on moving: the brush no longer follows; it glides home in 0.5 s.
    h.move({200, 200});
    EXPECT_NE(step->butterBrush->position(), (Vec2{200, 200}));
    EXPECT_NE(step->butterBrush->position(), releasedAt);
    h.up({200, 200});
    EXPECT_NE(step->butterBrush->position(), rest);
    h.advance(0.5f);
    EXPECT_EQ(step->butterBrush->position(), rest);
    EXPECT_EQ(step->butterBowl->position(), (Vec2{959, 328}));  // the first pass keeps the bowl
    // The ring keeps filling, once a second.
    h.advance(0.5f);
    EXPECT_GT(step->turnHintRing->percentage(), 0);
}

TEST_F(Grilling, TouchesAreIgnoredWhileASausageTurns) {
    brushPass();
    h.clearEvents();
    h.tap(kSausageAt[0] + Vec2{0, 80});
    EXPECT_TRUE(step->frozen);
    EXPECT_EQ(step->turnsDone, 1);
    EXPECT_FALSE(step->turnHintRing->isVisible());
    EXPECT_FALSE(step->turnHintArrow->isVisible());
    h.advance(0.3f);
    h.tap(kSausageAt[1] + Vec2{0, 80});
    EXPECT_EQ(step->turnsDone, 1);
    EXPECT_EQ(step->sideA[1]->tag(), -1);
    h.advance(scenes::TurnOver::kSeconds - 0.3f);
    EXPECT_FALSE(step->frozen);
    EXPECT_TRUE(step->sideA[0]->isFlippedX());
    EXPECT_TRUE(step->sideB[0]->isVisible());
    EXPECT_EQ(step->sideB[0]->opacity(), 100);
    EXPECT_FLOAT_EQ(step->sideA[0]->scale(), 1.0f);
    EXPECT_FALSE(step->butterLayer[0]->isVisible());
    EXPECT_FALSE(step->turnIndex.has_value());
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/pindah.ogg"}));
    // A turned sausage is not turned twice in a pass.
    h.tap(kSausageAt[0] + Vec2{0, 80});
    EXPECT_EQ(step->turnsDone, 1);
    EXPECT_FALSE(step->frozen);

    turn(1);
    EXPECT_EQ(step->stage, 1);
    // The next pass starts clean.
    EXPECT_EQ(step->turnsDone, 0);
    EXPECT_EQ(step->coverGrid.markedCount(), 0);
    EXPECT_EQ(step->strokes().dabCount(), 0u);
    EXPECT_FALSE(step->sauceClip->isInverted());
    EXPECT_TRUE(step->strokeLayer->isVisible());
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(step->butterLayer[i]->isVisible());
        EXPECT_FLOAT_EQ(step->butterLayer[i]->scale(), 1.0f);
        EXPECT_EQ(step->sideA[i]->tag(), 0);
    }
}

TEST_F(Grilling, ATurnThawedByTheDialogStillDarkensItsOwnSausage) {
    brushPass();
    turnBoth();
    brushPass();
    h.tap(kSausageAt[0] + Vec2{0, 80});
    h.advance(0.2f);
    step->ButtonMenuCallback(step->buttonMenu);
    step->ButtonNoCallback(step->buttonNo);
    ASSERT_FALSE(step->frozen);
    h.tap(kSausageAt[1] + Vec2{0, 80});  // starts the second turn mid-way through the first
    h.advance(scenes::TurnOver::kSeconds + 0.05f);
    EXPECT_EQ(step->sideB[0]->opacity(), 150);
    EXPECT_EQ(step->sideB[1]->opacity(), 150);
    EXPECT_FALSE(step->turnIndex.has_value());
    EXPECT_EQ(step->stage, 3);
}

TEST_F(Grilling, ABrushTakenWhileTheDialogThawsTheLastTurnStartsFromNoMarks) {
    brushPass();
    turn(0);
    h.tap(kSausageAt[1] + Vec2{0, 80});
    h.advance(0.2f);
    h.back();
    step->ButtonNoCallback(step->buttonNo);
    ASSERT_FALSE(step->frozen);
    // Brushing is allowed again before the last turn has ended, so the 75 old marks must be gone
    // by the first stroke.
    ASSERT_EQ(step->stage, 1);
    h.down(step->butterBrush->position());
    h.move({300, 200});
    EXPECT_EQ(step->passesDone, 1) << "the first pass's marks do not end the second";
    EXPECT_EQ(step->stage, 1);
    EXPECT_LE(step->coverGrid.markedCount(), 1);
    h.up({300, 200});
}

TEST_F(Grilling, SidesDarkenPassByPassAndTheBrushesTakeTurns) {
    brushPass();
    turnBoth();
    brushPass();
    // After the second butter pass the butter leaves.
    h.advance(1.6f);
    // Both move 700 to the right, from 1020 to 1720 and from 959 to 1659, out of the 1136 wide
    // window.
    EXPECT_EQ(step->butterBrush->position(), (Vec2{1720, 398}));
    EXPECT_EQ(step->butterBowl->position(), (Vec2{1659, 328}));
    turnBoth();
    // The second side shows 100 after the first pass, then 150, 200 and, after the fourth, 255.
    EXPECT_EQ(step->sideB[0]->opacity(), 150);
    EXPECT_EQ(step->sideB[1]->opacity(), 150);
    EXPECT_FALSE(step->sideA[0]->isFlippedX());
    EXPECT_EQ(step->stage, 3);
    EXPECT_TRUE(step->saucePhase);
    // The count starts again for the sauce passes.
    EXPECT_EQ(step->passesDone, 0);
    h.advance(1.0f);
    EXPECT_EQ(step->sauceBrush->position(), (Vec2{1041, 255}));
    EXPECT_EQ(step->sauceBowl->position(), (Vec2{978, 182}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(step->sauceLayer[i]->isVisible()) << i;
        EXPECT_FLOAT_EQ(step->sauceLayer[i]->scaleX(), 1.0f) << i;
        EXPECT_FALSE(step->butterLayer[i]->isVisible()) << i;
    }

    h.down(step->sauceBrush->position());
    h.move({300, 250});
    // The newest dab is the last child; sauce dabs at half the butter's 0.5.
    EXPECT_FLOAT_EQ(step->strokeLayer->children().back()->scale(), 0.25f);
    h.up({300, 250});
    brushPass();
    turnBoth();
    EXPECT_EQ(step->sideB[0]->opacity(), 200);
    EXPECT_EQ(step->stage, 3);
    brushPass();
    turnBoth();
    // The last turn shows the cooked side alone and brings the plate.
    EXPECT_EQ(step->sideB[0]->opacity(), 255);
    EXPECT_EQ(step->sideA[1]->opacity(), 0);
    EXPECT_EQ(step->stage, 4);
    h.advance(0.5f);
    EXPECT_EQ(step->plate->position(), (Vec2{952, 250}));
    EXPECT_TRUE(step->plateHint->isVisible());
    EXPECT_GT(step->sauceBrush->positionX(), 1136);
}

TEST_F(Grilling, ASausageDroppedOffThePlateJumpsBackAndOnTheHalfOfItsSide) {
    cookThrough();
    ASSERT_EQ(step->stage, 4);
    h.clearEvents();
    h.drag(step->sideB[1]->position(), {700, 500}, 0.3f);
    EXPECT_EQ(step->sideB[1]->position(), kSausageAt[1]);
    EXPECT_FALSE(step->dragIndex.has_value());
    EXPECT_NE(step->sideB[1]->tag(), Step::kDone);
    // Still pointing: it runs, and it is hidden only 0.1 s of each 1.1 s sweep.
    EXPECT_TRUE(step->plateHint->hasRunningAction());
    EXPECT_TRUE(h.runUntil([&] { return step->plateHint->isVisible(); }, 0.15f));

    h.drag(step->sideB[1]->position(), {900, 300}, 0.3f);
    EXPECT_EQ(step->sideB[1]->tag(), Step::kDone);
    EXPECT_FALSE(step->plateHint->isVisible());
    EXPECT_FALSE(step->plateHint->hasRunningAction());
    h.advance(0.55f);
    EXPECT_EQ(step->sideB[1]->position(), (Vec2{1027, 250}));
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/pindah.ogg"}));
    // On the plate it stays put.
    h.drag({1027, 250}, {300, 300}, 0.3f);
    EXPECT_EQ(step->sideB[1]->position(), (Vec2{1027, 250}));
    EXPECT_EQ(step->goNext, 0);

    h.drag(step->sideB[0]->position(), {1000, 200}, 0.3f);
    EXPECT_EQ(step->goNext, 1);
    h.advance(0.55f);
    EXPECT_EQ(step->sideB[0]->position(), (Vec2{877, 250}));
    EXPECT_TRUE(h.scenesOpened().empty());
    h.advance(0.6f);
    EXPECT_EQ(CustomVar::callerScene, 5);
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"StandIn:SceneMenu3TenderloinSteakBBQSauceStep4"}));
}
