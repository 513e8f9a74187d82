#include <gtest/gtest.h>

#include <string>

#include "core/CustomVar.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/TurnOver.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep3.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using Step = SceneMenu3TenderloinSteakBBQSauceStep3;
using testsupport::GameHarness;

namespace {

// One frame at 60 per second plus a millisecond for rounding, about 17.7 ms. Events fall on frame
// boundaries, so a time cannot be checked more closely.
constexpr double kFrame = 1.0 / 60 + 1e-3;
constexpr const char* kSelai = "sfx/selai.ogg";

// Adds up comparisons, each true counting as one, so a sound that never played gives 0.
int played(const GameHarness& h, const std::string& name) {
    int n = 0;
    for (const auto& s : h.soundsPlayed())
        n += s == name;
    return n;
}

class Grilling : public ::testing::TestWithParam<int> {
protected:
    Grilling() : h(1136, GetParam()) {
        step = sausagetest::open<Step>(h);
        h.advance(1.1f);  // brush and bowl have slid in
    }

    float oy() const { return static_cast<float>(step->offsetY); }
    // The steak's resting place, worked out here instead of read from the node, so it also serves
    // as the expected value.
    Vec2 steakAt() const { return Vec2{335, 240 + oy()}; }
    // Strokes rows over the steak, bristles on it, until the side is done (or the rows run out).
    void brushSide() {
        // Remembers the side being brushed. The step raises its turn count when the side is done,
        // and that ends both loops.
        const int turn = step->turn;
        h.down(step->sauceBrush->position());
        // Six rows from -10 to 165. The bristles are 75 below the finger, so they sweep from 85
        // below to 90 above the steak's position. With 17 touches a row there are up to 102 moves
        // for the 50 marks needed.
        for (float dy = -10; dy <= 165 && step->turn == turn; dy += 35)
            for (float dx = -160; dx <= 160 && step->turn == turn; dx += 20)
                h.move(steakAt() + Vec2{dx, dy});
        h.up(steakAt());
    }
    void turnSteak() {
        h.tap(steakAt());
        // The step is frozen during the turn, so the whole turn has to pass before the next touch.
        h.advance(scenes::TurnOver::kSeconds + 0.05f);
    }

    sausagetest::StandIn plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    sausagetest::StandIn restaurant = sausagetest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Step* step = nullptr;
};

}  // namespace

TEST_P(Grilling, OpensWithBrushAndBowlSlidingInThePlateWaitingAndOneCue) {
    const float y = oy();
    EXPECT_EQ(step->sauceBrush->position(), (Vec2{1022, 444 + y}));
    EXPECT_EQ(step->sauceBowl->position(), (Vec2{972, 279 + y}));
    // The plate waits 850 to the right of its final place until the second turn brings it in.
    EXPECT_EQ(step->plate->position(), (Vec2{941 + 850, 252 + y}));
    EXPECT_EQ(step->steak->position(), steakAt());
    EXPECT_EQ(step->sauceLayer->parent(), step->sauceClip);
    EXPECT_FALSE(step->saucedSteak->isVisible());
    // The sauced picture is prepared in advance, hidden and half transparent; the first turn
    // reveals it.
    EXPECT_EQ(step->saucedSteak->opacity(), 150);
    EXPECT_TRUE(step->coals->hasRunningAction()) << "the coals glow";
    EXPECT_FALSE(step->sauceClip->isInverted());

    std::vector<engine::Node*> order;
    // Compares only children with z order 0, where the order of the list is the drawing order.
    // Nodes with another z order are left out.
    for (const auto& c : step->children())
        if (c->localZOrder() == 0) order.push_back(c.get());
    const std::vector<engine::Node*> expected = {
        step->background,  step->grillBase,  step->coals,     step->grillTop,  step->plate,
        step->saucedSteak, step->steak,      step->sauceClip, step->sauceBowl, step->sauceBrush,
        step->hintRing,    step->hintMarker, step->plateHint};
    EXPECT_EQ(order, expected);

    EXPECT_TRUE(h.eventsOf("music").empty());
    const auto sfx = h.eventsOf("sfx");
    ASSERT_EQ(sfx.size(), 1u);
    EXPECT_EQ(sfx[0]["name"], "sfx/menu3_step5.ogg");
    // The cue is set for one second after opening, give or take a frame.
    EXPECT_NEAR(sfx[0]["t"].get<double>(), 1.0, kFrame);
}

TEST_P(Grilling, BrushingCountsOnlyOverTheSteakAndLiftingKeepsWhatWasDone) {
    // Over the grate but off the steak: nothing.
    h.down(step->sauceBrush->position());
    for (float x = 560; x <= 640; x += 20)
        h.move({x, 500 + oy()});
    EXPECT_EQ(step->coverMarks().markedCount(), 0);
    EXPECT_EQ(step->strokes().dabCount(), 0u);
    EXPECT_EQ(played(h, kSelai), 0);

    // Over the steak: a dab 75 below the touch and one grid point per move.
    const Vec2 touch = steakAt() + Vec2{0, 100};
    h.move(touch);
    // Coverage grows by at most one point per move, however many points lie within reach.
    EXPECT_EQ(step->coverMarks().markedCount(), 1);
    ASSERT_EQ(step->strokes().dabCount(), 1u);
    const engine::Node& dab = *step->strokeLayer->children()[0];
    // With the touch at 340 above the offset, the dab lies at 265.
    EXPECT_EQ(dab.position(), (touch - Vec2{0, 75}));
    EXPECT_FLOAT_EQ(dab.scaleX(), 0.25f);
    EXPECT_TRUE(sausagetest::loopStillPlaying(h, kSelai));
    h.move(touch);
    EXPECT_EQ(step->coverMarks().markedCount(), 1) << "the same spot marks nothing new";
    // Dabs are added for each move over the steak, even where the coverage is already marked. The
    // dab count therefore says nothing about progress.
    EXPECT_EQ(step->strokes().dabCount(), 2u);

    h.up(touch);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, kSelai));
    // The brush is home at once on lifting, with no flight to wait for.
    EXPECT_EQ(step->sauceBrush->position(), (Vec2{1022, 444 + oy()}));
    EXPECT_EQ(step->coverMarks().markedCount(), 1);
    EXPECT_EQ(step->strokes().dabCount(), 2u);
    EXPECT_EQ(step->phase, 1);
}

TEST_P(Grilling, TheGridStaysWhereItIsWhenTheScreenIsTaller) {
    // The same grid point, wherever the steak stands: of the points within reach of (332, 302),
    // the last in row order, column 8 of row 6.
    h.down(step->sauceBrush->position());
    // The offset is left out on purpose. In the 768 window the steak stands at 304 instead of 240,
    // yet this screen point must still mark the same grid point.
    h.move({332, 302});
    h.up({332, 302});
    const bool overSteak = step->coverMarks().markedCount() == 1;
    EXPECT_TRUE(overSteak);
    // Without a mark the index check would only repeat the failure above, so it is skipped.
    if (overSteak) {
        // Points are numbered row by row, so the index is the row times the number of columns,
        // plus the column.
        EXPECT_TRUE(step->coverMarks().isMarked(6 * scenes::CoverageGrid::kColumns + 8));
    }
}

TEST_P(Grilling, FiftyMarksFinishASideAndTheTapTurnsTheSteakToAFreshSide) {
    brushSide();
    EXPECT_EQ(step->turn, 1);
    EXPECT_EQ(step->phase, 2);
    // Exactly 50, although the rows had more touches to give: marking ends with the side.
    EXPECT_EQ(step->coverMarks().markedCount(), 50);
    EXPECT_TRUE(step->sauceClip->isInverted()) << "the whole side shows sauced";
    EXPECT_FALSE(step->strokeLayer->isVisible());
    EXPECT_FALSE(step->draggingSauceBrush());
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, kSelai));
    EXPECT_EQ(played(h, "sfx/menu1_step3.ogg"), 1);
    EXPECT_TRUE(step->hintMarker->isVisible());
    h.advance(0.6f);
    EXPECT_EQ(step->sauceBrush->position(), (Vec2{1022, 444 + oy()}));

    // A tap off the steak does nothing; one begun on it turns it wherever it ends.
    h.tap({700, 550 + oy()});
    EXPECT_EQ(step->phase, 2);
    // Starts on the steak and lifts far away, which shows that only the start of the touch
    // decides.
    h.drag(steakAt(), {1000, 100}, 0.1f);
    // The phase goes back to brushing at once, before the turn has been shown. Until the turn
    // ends, frozen is what keeps touches out.
    EXPECT_EQ(step->phase, 1);
    EXPECT_TRUE(step->frozen);
    EXPECT_FALSE(step->hintMarker->isVisible());
    // The steak is mirrored partway through the turn, and the marks, dabs and clip are reset by
    // the same moment, so the old side is not seen losing its sauce.
    h.advance(scenes::TurnOver::kMirrorAt + 0.02f);
    EXPECT_TRUE(step->steak->isFlippedX());
    EXPECT_TRUE(step->saucedSteak->isVisible());
    EXPECT_EQ(step->coverMarks().markedCount(), 0);
    EXPECT_EQ(step->strokes().dabCount(), 0u);
    EXPECT_FALSE(step->sauceClip->isInverted()) << "the new side starts unsauced";
    EXPECT_TRUE(step->strokeLayer->isVisible());
    // The rest of the turn brings the width back to full, and the step takes touches again.
    h.advance(scenes::TurnOver::kBackSeconds + 0.02f);
    EXPECT_FALSE(step->frozen);
    EXPECT_FLOAT_EQ(step->steak->scaleX(), 1);
}

TEST_P(Grilling, TheSecondSideSendsBrushAndBowlAwayAndTheSecondTurnBringsThePlate) {
    brushSide();
    turnSteak();
    brushSide();
    EXPECT_EQ(step->turn, 2);
    h.advance(2.0f);
    EXPECT_GE(step->sauceBrush->positionX(), 1022 + 700 - 0.01f);
    EXPECT_GE(step->sauceBowl->positionX(), 972 + 700 - 0.01f);

    h.tap(steakAt());
    EXPECT_EQ(step->phase, 3);
    // The sauced side comes up from 150 to full in half a second as the raw one fades in one.
    h.advance(0.25f);
    EXPECT_NEAR(step->saucedSteak->opacity(), 150 + (255 - 150) / 2, 6);
    EXPECT_NEAR(step->steak->opacity(), 255 * 3 / 4, 6);
    h.advance(scenes::TurnOver::kMirrorAt + 0.02f - 0.25f);
    EXPECT_FALSE(step->steak->isFlippedX()) << "the second turn shows the first side again";
    EXPECT_FALSE(step->plateHint->isVisible());
    h.advance(0.5f);
    EXPECT_EQ(step->saucedSteak->opacity(), 255);
    h.advance(0.5f);
    EXPECT_EQ(step->steak->opacity(), 0);
    EXPECT_EQ(step->plate->position(), (Vec2{941, 252 + oy()}));
    EXPECT_TRUE(step->plateHint->isVisible());
}

TEST_P(Grilling, TheSteakGoesOnThePlateOnceAndTheStepHandsDishThreeToPlating) {
    brushSide();
    turnSteak();
    brushSide();
    turnSteak();
    h.advance(1.2f);
    // Beside the plate: straight back.
    h.drag(steakAt(), {600, 560 + oy()}, 0.2f);
    EXPECT_EQ(step->saucedSteak->position(), steakAt());
    EXPECT_NE(step->saucedSteak->tag(), Step::kOnPlate);

    // Cleared first, so the 3 checked at the end can come only from this step and not from an
    // earlier test.
    CustomVar::callerScene = 0;
    h.drag(steakAt(), step->plate->position(), 0.2f);
    const double t = h.time();
    EXPECT_EQ(step->saucedSteak->tag(), Step::kOnPlate);
    EXPECT_EQ(step->goNext, 1);
    EXPECT_FALSE(step->plateHint->isVisible());
    // Once on the plate it cannot be taken again.
    h.advance(0.55f);
    // The steak settles on the plate's position itself, wherever within reach it was let go.
    EXPECT_EQ(step->saucedSteak->position(), step->plate->position());
    h.drag(step->plate->position(), steakAt(), 0.1f);
    EXPECT_EQ(step->saucedSteak->position(), step->plate->position());

    // The list still begins with this step's own scene, so the wait ends when something else is
    // appended.
    ASSERT_TRUE(h.runUntil(
        [&] { return h.scenesOpened().back() != "SceneMenu3TenderloinSteakBBQSauceStep3"; }, 1.5f));
    // One second from the drop to the change of scene, with two frames of tolerance, since both
    // ends are seen only on frame boundaries.
    EXPECT_NEAR(h.time(), t + 1.0, 2 * kFrame);
    EXPECT_EQ(h.scenesOpened().back(), "StandIn:SceneMenu3TenderloinSteakBBQSauceStep4");
    EXPECT_EQ(CustomVar::callerScene, 3);
    EXPECT_TRUE(h.director().isInTransition()) << "through the fade";
    EXPECT_EQ(played(h, "sfx/pindah.ogg"), 1);
}

TEST_P(Grilling, TheDialogWhileBrushingSilencesTheLoopAndTheNextLiftClearsItsHandle) {
    h.down(step->sauceBrush->position());
    h.move(steakAt() + Vec2{0, 100});
    ASSERT_NE(step->loopSoundId, -1);
    step->ButtonMenuCallback(step->buttonMenu);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, kSelai));
    // Opening the dialog ends the sound but leaves the step's handle as it was, so a handle other
    // than -1 does not prove that the loop is playing.
    EXPECT_NE(step->loopSoundId, -1);
    // Saved now, because the lift below resets the field.
    const auto handle = step->loopSoundId;
    h.up(steakAt());
    EXPECT_EQ(step->loopSoundId, -1);
    const auto stops = h.eventsOf("sfx_stop");
    ASSERT_FALSE(stops.empty());
    // The lift stops the same handle once more, and that stop is traced although the sound was
    // already silent.
    EXPECT_EQ(stops.back()["handle"], handle);
}

INSTANTIATE_TEST_SUITE_P(Screens, Grilling, ::testing::Values(640, 768));
