/*
 * Plays the seasoning step from its opening to the scene change, with touches and time supplied by
 * the harness. Salt and pepper each go on the steak once, a tap turns it, and each goes on once
 * more; then the container closes, a clock runs and the next scene takes over. The shakers' tags
 * carry the progress from -1 through `kUsed` and `kTurned` to `kSeasoned`, and a used shaker is
 * refused until the turn has moved its tag on. Hence `firstUses`, `turn` and `secondUses` have to
 * run in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/MenuItem.h"
#include "scenes/kitchen/Shaker.h"
#include "scenes/kitchen/TurnOver.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep1.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using Step = SceneMenu3TenderloinSteakBBQSauceStep1;
using testsupport::GameHarness;

namespace {

constexpr double kFrame = 1.0 / 60 + 1e-3;

// Game time of the first effect of that name at or after `from`; -1 when none.
double whenPlayed(const GameHarness& h, const std::string& name, double from = 0) {
    for (const auto& e : h.eventsOf("sfx"))
        if (e["name"] == name && e["t"].get<double>() >= from - 1e-6) return e["t"];
    return -1;
}

class Seasoning : public ::testing::TestWithParam<int> {
protected:
    Seasoning() : h(1136, GetParam()) {
        step = sausagetest::open<Step>(h);
        h.advance(1.1f);  // the shakers have slid in
    }

    float oy() const { return static_cast<float>(step->offsetY); }
    // The resting places are written out here instead of read from the step, so a shaker that ends
    // elsewhere fails the comparison. An index other than `kSalt` means the pepper.
    Vec2 home(int i) const { return i == Step::kSalt ? Vec2{834, 247 + oy()} : Vec2{912, 287 + oy()}; }
    engine::Sprite* shaker(int i) const { return i == Step::kSalt ? step->salt : step->pepper; }
    engine::Sprite* shadow(int i) const { return i == Step::kSalt ? step->saltShadow : step->pepperShadow; }
    // Carries the shaker from where it stands onto the steak.
    void season(int i) { h.drag(shaker(i)->position(), step->steak->position(), 0.2f); }
    // Ends in phase 2 with the turn hint up: that comes a little over 2 s after the second drop,
    // and 2.2 s cover it.
    void firstUses() {
        season(Step::kSalt);
        season(Step::kPepper);
        h.advance(2.2f);
    }
    void turn() {
        h.tap(step->steak->position());
        h.advance(scenes::TurnOver::kSeconds + 0.05f);
    }
    // Returns at the second drop without waiting, so the caller can take the time then as the zero
    // of the closing sequence.
    void secondUses() {
        season(Step::kSalt);
        season(Step::kPepper);
    }

    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep2">();
    sausagetest::StandIn restaurant = sausagetest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Step* step = nullptr;
};

}  // namespace

TEST_P(Seasoning, OpensWithTheShakersSlidingInTheClockParkedAndItsThreeCues) {
    const float y = oy();
    EXPECT_EQ(step->steak->position(), (Vec2{385, 210 + y}));
    EXPECT_EQ(step->containerFront->position(), (Vec2{384, 90 + y}));
    EXPECT_EQ(step->salt->position(), home(Step::kSalt));
    EXPECT_EQ(step->pepperShadow->position(), (Vec2{913, 248 + y}));
    EXPECT_EQ(step->lid->position(), (Vec2{544 + 900, 256 + y}));
    EXPECT_EQ(step->clockRing->position(), (Vec2{545 + 900, 271 + y}));
    // `clockBack` and `clockHand` hang on other nodes and move with them, so they do not appear in
    // the drawing order checked below.
    EXPECT_EQ(step->clockBack->parent(), step->lid);
    EXPECT_EQ(step->clockHand->parent(), step->clockNumbers);
    EXPECT_FALSE(step->saltGrains->isVisible());
    EXPECT_FALSE(step->hintPointer->isVisible());

    // Drawing order of the step's own nodes.
    std::vector<engine::Node*> order;
    // The filter drops the background and nodes with another z order; among equals the place in
    // the list of children decides what covers what.
    for (const auto& c : step->children())
        if (c->localZOrder() == 0 && c.get() != step->background) order.push_back(c.get());
    const std::vector<engine::Node*> expected = {
        step->containerBack, step->steak,       step->saltGrains, step->pepperGrains, step->containerFront,
        step->hintRing,      step->hintPointer, step->lid,        step->clockRing,    step->clockNumbers,
        step->pepperShadow,  step->pepper,      step->saltShadow, step->salt};
    EXPECT_EQ(order, expected);

    EXPECT_NEAR(whenPlayed(h, "sfx/bahan_masuk.ogg"), 0, kFrame);
    EXPECT_NEAR(whenPlayed(h, "sfx/bell3.ogg"), 0.3, kFrame);
    EXPECT_NEAR(whenPlayed(h, "sfx/title_menu3.ogg"), 1.0, kFrame);
    // The fixture has already run 1.1 s, so this reaches 3.6 s and takes in the cue due at 3.4 s.
    h.advance(2.5f);
    EXPECT_NEAR(whenPlayed(h, "sfx/menu3_step1.ogg"), 3.4, kFrame);
}

TEST_P(Seasoning, AShakerSeasonsOnceThenStandsAtItsPlaceWithoutItsShadow) {
    season(Step::kSalt);
    const double dropped = h.time();
    EXPECT_EQ(step->salt->tag(), Step::kUsed);
    EXPECT_TRUE(step->salt->hasRunningAction());
    h.advance(1.2f);
    EXPECT_NEAR(whenPlayed(h, "sfx/tuang_merica.ogg", dropped), dropped + 0.7, 2 * kFrame);
    // The grains show up between 1.2 and 1.55 s after the drop, later than the shaking sound at
    // 0.7 s; by 2.35 s the shaker is home again.
    EXPECT_FALSE(step->saltGrains->isVisible());
    h.advance(0.35f);
    EXPECT_TRUE(step->saltGrains->isVisible());
    h.advance(0.8f);
    EXPECT_EQ(step->salt->position(), home(Step::kSalt));
    EXPECT_FALSE(step->saltShadow->isVisible());

    // Used once, it cannot be picked up again before the turn.
    season(Step::kSalt);
    EXPECT_EQ(step->salt->position(), home(Step::kSalt));
    EXPECT_FALSE(step->salt->hasRunningAction());
    EXPECT_FALSE(step->saltShadow->isVisible());
    // One shaker alone does not bring the turn: the pepper is still unused, so the phase stays 1
    // after the salt is back.
    EXPECT_EQ(step->phase, 1);
}

TEST_P(Seasoning, AMissReturnsTheShakerAtOnceWithItsShadowAndChangesNoTag) {
    h.drag(home(Step::kPepper), {700, 500 + oy()}, 0.2f);
    EXPECT_EQ(step->pepper->position(), home(Step::kPepper));
    EXPECT_TRUE(step->pepperShadow->isVisible());
    EXPECT_EQ(step->pepper->tag(), -1);
    EXPECT_FALSE(step->pepper->hasRunningAction());

    // While held, only the shaker in hand moves and its shadow is gone.
    h.down(home(Step::kPepper));
    h.move({600, 400});
    EXPECT_FALSE(step->pepperShadow->isVisible());
    EXPECT_TRUE(step->draggingPepper());
    EXPECT_EQ(step->salt->position(), home(Step::kSalt));
    h.up({600, 400});
}

TEST_P(Seasoning, TheOtherShakerWorksMeanwhileAndTheSecondDropBringsTheTurnHint) {
    season(Step::kSalt);
    h.advance(0.3f);
    // The salt shaker is busy: a touch on it picks nothing.
    h.drag(step->salt->position(), step->steak->position(), 0.1f);
    EXPECT_FALSE(step->draggingSalt());
    season(Step::kPepper);
    EXPECT_EQ(step->pepper->tag(), Step::kUsed);
    EXPECT_TRUE(step->frozen);
    const double dropped = h.time();
    h.advance(2.0f);
    EXPECT_EQ(step->phase, 1);
    h.advance(0.15f);
    EXPECT_EQ(step->phase, 2);
    EXPECT_FALSE(step->frozen);
    EXPECT_TRUE(step->hintPointer->isVisible());
    h.advance(0.5f);
    // The hint came between 2.0 and 2.15 s after the drop and the ring has run for at least 0.5 s
    // now; the margin of 8 takes up the uncertain start.
    EXPECT_NEAR(step->hintRing->percentage(), 50, 8);
    EXPECT_LT(whenPlayed(h, "sfx/menu3_step2.ogg"), 0) << "first uses never close the container";
    EXPECT_GT(h.time() - dropped, 2.1);
}

TEST_P(Seasoning, ATapOffTheSteakDoesNothingAndOneBegunOnItTurnsItWhereverItEnds) {
    firstUses();
    ASSERT_EQ(step->phase, 2);
    h.tap({700, 500 + oy()});
    EXPECT_EQ(step->phase, 2);
    EXPECT_FALSE(step->steak->hasRunningAction());

    // Where the touch begins decides: it starts on the steak and is released far away, yet the
    // turn runs. The phase and both tags change at once, before the animation has finished.
    h.drag(step->steak->position(), {1000, 600}, 0.2f);
    EXPECT_EQ(step->phase, 1);
    EXPECT_TRUE(step->frozen);
    EXPECT_FALSE(step->hintPointer->isVisible());
    EXPECT_FALSE(step->hintRing->isVisible());
    EXPECT_EQ(step->salt->tag(), Step::kTurned);
    EXPECT_EQ(step->pepper->tag(), Step::kTurned);
    h.advance(scenes::TurnOver::kSeconds + 0.05f);
    EXPECT_FALSE(step->frozen);
    EXPECT_TRUE(step->steak->isFlippedX());
    EXPECT_FLOAT_EQ(step->steak->scaleX(), 1);
    EXPECT_FALSE(step->saltGrains->isVisible());
    EXPECT_FALSE(step->pepperGrains->isVisible());
}

TEST_P(Seasoning, SecondUsesCloseTheContainerRunTheClockRingAndGoOnWithoutAFade) {
    firstUses();
    turn();
    season(Step::kSalt);
    EXPECT_EQ(step->salt->tag(), Step::kSeasoned);
    EXPECT_TRUE(step->saltGrains->isVisible() == false);
    season(Step::kPepper);
    const double t = h.time();
    EXPECT_EQ(step->phase, 3);
    EXPECT_EQ(step->goNext, 1);
    EXPECT_FALSE(step->frozen) << "the menu button stays usable";

    h.advance(2.7f);
    EXPECT_NEAR(whenPlayed(h, "sfx/menu3_step2.ogg", t), t + 2.6, kFrame);
    EXPECT_GT(step->salt->positionX(), 1136 + 35) << "off the table";
    h.advance(1.5f);
    const float y = oy();
    EXPECT_EQ(step->containerBack->position(), (Vec2{544, 211 + y}));
    EXPECT_EQ(step->lid->position(), (Vec2{544, 256 + y}));
    EXPECT_EQ(step->clockRing->position(), (Vec2{545, 271 + y}));
    EXPECT_NEAR(whenPlayed(h, "sfx/waktuOven.ogg", t), t + 4.1, kFrame);
    h.advance(2.5f);
    // The ring fills in step with time over 5 s from the start of the ticking: at t + 6.7 it
    // stands at (6.7 - 4.1) / 5 = 52 percent. The bell follows at 4.1 + 5 = 9.1 and the next scene
    // one second later.
    EXPECT_NEAR(step->clockRing->percentage(), (h.time() - (t + 4.1)) / 5 * 100, 1);
    h.advance(2.6f);
    EXPECT_NEAR(whenPlayed(h, "sfx/bel_oven.ogg", t), t + 9.1, kFrame);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/waktuOven.ogg"));
    EXPECT_EQ(h.scenesOpened().back(), "SceneMenu3TenderloinSteakBBQSauceStep1");

    ASSERT_TRUE(h.runUntil(
        [&] { return h.scenesOpened().back() != "SceneMenu3TenderloinSteakBBQSauceStep1"; }, 1.5f));
    EXPECT_NEAR(h.time(), t + 10.1, 2 * kFrame);
    EXPECT_EQ(h.scenesOpened().back(), "StandIn:SceneMenu3TenderloinSteakBBQSauceStep2");
    EXPECT_FALSE(h.director().isInTransition()) << "replaced at once, no fade";
}

TEST_P(Seasoning, TheDialogDuringTheTimerSilencesTheTickingWhileTheClockGoesOn) {
    firstUses();
    turn();
    secondUses();
    const double t = h.time();
    h.advance(5.0f);  // ticking since t + 4.1
    ASSERT_TRUE(sausagetest::loopStillPlaying(h, "sfx/waktuOven.ogg"));
    h.back();
    // The dialog stops the loop at once, and the scene change still comes at t + 10.1: the timer
    // runs by itself and does not hang on the sound.
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/waktuOven.ogg"));
    ASSERT_TRUE(h.runUntil(
        [&] { return h.scenesOpened().back() != "SceneMenu3TenderloinSteakBBQSauceStep1"; }, 6.0f));
    EXPECT_NEAR(h.time(), t + 10.1, 2 * kFrame);
    EXPECT_EQ(h.scenesOpened().back(), "StandIn:SceneMenu3TenderloinSteakBBQSauceStep2");
}

TEST_P(Seasoning, ThawingDuringTheWaitForTheHintDoesNotAskForASecondTurn) {
    season(Step::kSalt);
    season(Step::kPepper);
    ASSERT_TRUE(step->frozen);
    // The dialog's no button thaws the step; a touch ends in phase 1 again.
    step->ButtonMenuCallback(step->buttonMenu);
    step->ButtonNoCallback(step->buttonNo);
    h.advance(1.0f);
    h.tap({700, 550 + oy()});
    h.advance(1.2f);
    ASSERT_EQ(step->phase, 2);
    turn();
    h.advance(1.5f);
    // The tap came about 1 s after the second drop, so a second hint started by it would be due
    // near 3.1 s. This check is at least 3.75 s after that drop, late enough to catch one.
    EXPECT_EQ(step->phase, 1) << "no hint for a turn already made";
    EXPECT_FALSE(step->hintPointer->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, Seasoning, ::testing::Values(640, 768));
