#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/TurnOver.h"
#include "scenes/recipes/1/SceneMenu1MixVegetableBBQStep2.h"
#include "tests/scenes/plating/PlatingTestSupport.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/Placed.h"

using engine::Sprite;
using engine::Vec2;
using Step = SceneMenu1MixVegetableBBQStep2;
using platingtest::imageOf;
using testsupport::GameHarness;

namespace {

constexpr const char* kSelai = "sfx/selai.ogg";

// An order other than the one the game starts with.
constexpr int kOrder[12] = {2, 4, 1, 5, 2, 3, 5, 2, 3, 2, 1, 4};

// The array is global and outlives a test, so it is written anew for each step opened here.
// Entries 0 to 5 belong to skewer 0, entries 6 to 11 to skewer 1, from the bottom piece up.
void setOrder() { std::copy(std::begin(kOrder), std::end(kOrder), CustomVar::urutanSate); }

class Grilling : public ::testing::Test {
protected:
    explicit Grilling(int windowHeight = 640) : h(1136, windowHeight) {
        setOrder();
        step = sausagetest::open<Step>(h);
        h.advance(1.1f);  // the butter brush and bowl have slid in
    }

    sausagetest::StandIn plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    sausagetest::StandIn restaurant = sausagetest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Step* step = nullptr;

    Sprite* brush() const { return step->phase == 3 ? step->sauceBrush : step->butterBrush; }
    // Piece positions are relative to their skewer, while touches need world coordinates;
    // converting at each call also follows a skewer that has moved. `j` counts from the bottom.
    Vec2 piece(int s, int j) const {
        return step->stick[s]->convertToWorldSpace(step->rawPiece[s][j]->position());
    }
    // Sweeps grid point after grid point over the grate until the pass is done, then lifts.
    void brushPass() {
        // The phase at the start is remembered because the pass ends by changing it; the loop
        // stops there and leaves the remaining points unpainted. If the grid ran out first, the
        // phase would stay and the caller's checks would fail.
        const int phase = step->phase;
        h.down(brush()->position());
        for (std::size_t i = 0; i < scenes::CoverageGrid::kPoints && step->phase == phase; ++i) {
            const Vec2 p = scenes::CoverageGrid::point(i);
            if (p.x <= 650 && p.y <= 450) h.move(p);
        }
        h.up(brush()->position());
    }
    void turn(int s) {
        h.tap(piece(s, 2));
        h.advance(scenes::TurnOver::kSeconds + 0.05f);
    }
    // One after the other, because a turn freezes input: a tap on the second skewer during the
    // first turn would be lost.
    void turnBoth() {
        turn(0);
        turn(1);
    }
    std::uint8_t grilledOpacity(int s) const { return step->grilledPiece[s][0]->opacity(); }
};

struct ScreenCase {
    int windowHeight;
    float offsetY;
};

// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of
// `ScreenCase`. Without it a failing case would be shown as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

// `Grilling` is a plain fixture, so the parameter comes in through `WithParamInterface`.
// GoogleTest sets it before the fixture is constructed, which lets the constructor pass the height
// on.
class GrillingLayout : public Grilling, public ::testing::WithParamInterface<ScreenCase> {
protected:
    GrillingLayout() : Grilling(GetParam().windowHeight) {}
};

}  // namespace

TEST_P(GrillingLayout, BuildsBothSkewersFromTheThreadedOrderWithOffsetY) {
    const float oy = GetParam().offsetY;
    // Two skewers of six pieces, a smear of each coat on each.
    testsupport::expectCounts(*step, {{"gfx/SceneMenu1MixVegetableBBQStep2/TusukSate1.png", 2},
                                      {"gfx/SceneMenu1MixVegetableBBQStep2/TusukSate2.png", 2},
                                      {"gfx/SceneMenu5SosisBBQStep2/BBQSausSosis.png", 2},
                                      {"gfx/SceneMenu5SosisBBQStep2/MetegaSosis.png", 2}});
    EXPECT_EQ(step->grillGrate->position(), (Vec2{327, 203 + oy}));
    EXPECT_EQ(step->coals->position(), (Vec2{325, 219 + oy}));
    EXPECT_EQ(step->grillBase->position(), (Vec2{473, 317 + oy}));
    EXPECT_EQ(step->butterBrush->position(), (Vec2{1017, 396 + oy}));
    EXPECT_EQ(step->sauceBrush->position(), (Vec2{1049 + 850, 257 + oy}));
    EXPECT_EQ(step->plate->position(), (Vec2{952 + 850, 246 + oy}));
    EXPECT_EQ(step->hintRing->position(), (Vec2{340, 98 + oy}));
    EXPECT_FALSE(step->hintMarker->isVisible());
    EXPECT_FALSE(step->plateHint->isVisible());
    const char* names[] = {"", "Brokoli", "Jagung", "Kentang", "Paprika", "Timun"};
    for (int s = 0; s < 2; ++s) {
        const Sprite* stick = step->stick[s];
        EXPECT_EQ(stick->position(), (Vec2{s == 0 ? 239.0f : 485.0f, 250 + oy}));
        // Top piece first, raw before grilled, then the handle: lower pieces overlap upper.
        ASSERT_EQ(stick->childCount(), 13u);
        EXPECT_EQ(stick->children()[0].get(), step->rawPiece[s][5]);
        EXPECT_EQ(stick->children()[1].get(), step->grilledPiece[s][5]);
        EXPECT_EQ(stick->children()[11].get(), step->grilledPiece[s][0]);
        EXPECT_EQ(stick->children()[12].get(), step->stickFront[s]);
        EXPECT_EQ(stick->convertToWorldSpace(step->stickFront[s]->position()),
                  (Vec2{stick->positionX(), 84 + oy}));
        for (int j = 0; j < 6; ++j) {
            const int code = kOrder[6 * s + j];
            const Sprite* raw = step->rawPiece[s][j];
            const Sprite* grilled = step->grilledPiece[s][j];
            EXPECT_EQ(imageOf(*raw),
                      std::string("gfx/SceneMenu1MixVegetableBBQStep1/Item") + names[code] + ".png");
            EXPECT_EQ(imageOf(*grilled),
                      "gfx/SceneMenu1MixVegetableBBQStep2/ItemBakar" + std::to_string(code) + ".png");
            EXPECT_EQ(piece(s, j), (Vec2{stick->positionX(), 160 + 40.0f * static_cast<float>(j) + oy}));
            EXPECT_FLOAT_EQ(raw->scaleX(), 1.25f);
            EXPECT_FALSE(grilled->isVisible());
            EXPECT_EQ(grilled->opacity(), 100);
        }
        EXPECT_EQ(step->butterSmear[s]->parent(), step->sauceClip);
        EXPECT_EQ(step->butterSmear[s]->position(), (Vec2{stick->positionX(), 275 + oy}));
        EXPECT_TRUE(step->butterSmear[s]->isVisible());
        EXPECT_FALSE(step->sauceSmear[s]->isVisible());
    }
    EXPECT_FALSE(step->sauceClip->isInverted());
    EXPECT_EQ(step->sauceClip->stencil(), step->strokeLayer);
}

TEST_P(GrillingLayout, TheGridStaysPutWhileTheGrillMovesUp) {
    // A stroke at (87, 127) marks the last grid point within reach, (122, 162), whatever the
    // screen height.
    h.down(brush()->position());
    h.move({87, 127});
    h.up({87, 127});
    // The marked point lies 35 off the touch on both axes. It must be index 26 at both heights,
    // although the grill itself stands 64 higher on the taller screen.
    EXPECT_EQ(step->coverMarks().markedCount(), 1);
    EXPECT_TRUE(step->coverMarks().isMarked(26));
}

INSTANTIATE_TEST_SUITE_P(Screens, GrillingLayout, ::testing::Values(ScreenCase{640, 0}, ScreenCase{768, 64}));

TEST(GrillingPieces, AnUnknownCodeInTheOrderGivesAnEmptyPieceNotACrash) {
    sausagetest::StandIn plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    GameHarness h;
    // The fixture opens its step in the constructor, so this test builds its own after changing
    // the codes. Entry 3 is piece 3 of skewer 0, entry 8 is piece 8 - 6 = 2 of skewer 1.
    setOrder();
    CustomVar::urutanSate[3] = 0;
    CustomVar::urutanSate[8] = 77;
    Step* step = sausagetest::open<Step>(h);
    EXPECT_EQ(step->rawPiece[0][3]->contentSize().width, 0);
    EXPECT_EQ(step->rawPiece[1][2]->contentSize().width, 0);
    EXPECT_GT(step->rawPiece[0][2]->contentSize().width, 0);
}

TEST_F(Grilling, OpensWithTheButterSlidingInItsCueAndTheCoalsGlowing) {
    const auto sounds = h.soundsPlayed();
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx/menu1_step2.ogg"}));
    EXPECT_NEAR(h.eventsOf("sfx")[0]["t"].get<double>(), 1.0, 0.05);
    EXPECT_TRUE(step->coals->hasRunningAction());
    EXPECT_FALSE(step->butterBrush->hasRunningAction());
    EXPECT_EQ(step->butterBowl->position(), (Vec2{962, 326}));
    EXPECT_TRUE(h.eventsOf("music").empty()) << "a later step keeps the music that plays";
}

// --- brushing ----------------------------------------------------------------------------

TEST_F(Grilling, BrushingCountsOnlyOverTheGrateAndLiftingKeepsTheMarks) {
    const Vec2 home = step->butterBrush->position();
    h.down(home);
    h.move({900, 600});
    h.move({880, 580});
    EXPECT_EQ(step->coverMarks().markedCount(), 0);
    EXPECT_EQ(sausagetest::loopsStarted(h, kSelai), 0);
    h.move({300, 300});
    h.move({335, 300});
    EXPECT_EQ(step->coverMarks().markedCount(), 2);
    EXPECT_EQ(step->strokes().dabCount(), 2u);
    EXPECT_TRUE(sausagetest::loopStillPlaying(h, kSelai));
    h.up({335, 300});
    EXPECT_EQ(step->butterBrush->position(), home);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, kSelai));
    // Marks survive the lift, so a coat may be finished in several strokes, even though the sound
    // stops and the brush goes home.
    EXPECT_EQ(step->coverMarks().markedCount(), 2);
    EXPECT_EQ(step->phase, 1);
}

TEST_F(Grilling, SeventyFiveMarksEndThePassAndAskForTheTurn) {
    brushPass();
    EXPECT_EQ(step->phase, 2);
    EXPECT_EQ(step->turn, 1);
    EXPECT_EQ(step->coverMarks().markedCount(), 75);
    EXPECT_TRUE(step->sauceClip->isInverted()) << "the whole coat shows";
    EXPECT_TRUE(step->hintRing->isVisible());
    EXPECT_TRUE(step->hintMarker->isVisible());
    const auto sounds = h.soundsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sfx/menu1_step3.ogg"), sounds.end());
    h.advance(0.55f);
    EXPECT_EQ(step->butterBrush->position(), (Vec2{1017, 396}));
    // Brushing is over for this side: the brush no longer paints.
    h.down(step->butterBrush->position());
    h.move({300, 300});
    h.up({300, 300});
    EXPECT_EQ(step->coverMarks().markedCount(), 75);
}

// --- turning -----------------------------------------------------------------------------

TEST_F(Grilling, ATapTurnsTheSkewerItsPiecesMirrorAtTheEdgeAndItTurnsOnlyOncePerPhase) {
    brushPass();
    h.advance(0.6f);
    h.tap(piece(1, 4));
    ASSERT_TRUE(step->frozen);
    EXPECT_EQ(step->stick[1]->tag(), Step::kTurned);
    EXPECT_FALSE(step->hintRing->isVisible());
    const double t0 = h.time();
    // The pieces mirror between 0.48 and 0.62 s into the turn, around the time the skewer is
    // edge-on and the change does not show. By then the grilled look has appeared and the butter
    // is gone.
    h.advance(0.48f);
    EXPECT_NEAR(step->stick[1]->scaleX(), 1.1f, 0.01f);
    EXPECT_FALSE(step->rawPiece[1][0]->isFlippedX());
    h.advance(0.14f);
    EXPECT_TRUE(step->rawPiece[1][0]->isFlippedX());
    EXPECT_TRUE(step->stickFront[1]->isFlippedX());
    EXPECT_TRUE(step->grilledPiece[1][5]->isFlippedX());
    EXPECT_TRUE(step->grilledPiece[1][5]->isVisible());
    EXPECT_FALSE(step->butterSmear[1]->isVisible());
    EXPECT_FALSE(step->grilledPiece[0][0]->isVisible()) << "the other skewer is untouched";
    ASSERT_TRUE(h.runUntil([&] { return !step->frozen; }, 1.0f));
    EXPECT_NEAR(h.time() - t0, scenes::TurnOver::kSeconds, 0.04);
    EXPECT_FLOAT_EQ(step->stick[1]->scaleX(), 1.0f);

    // Tapped again in the same phase, it stays as it is.
    h.tap(piece(1, 4));
    EXPECT_FALSE(step->frozen);
    // A turn counts once per skewer; if a second tap counted too, one skewer alone could bring the
    // count to 2 and end the phase.
    EXPECT_EQ(step->flippedCount, 1);
    // The other one finishes the phase: the second side is brushed next, from scratch.
    turn(0);
    EXPECT_EQ(step->phase, 1);
    // The last turn clears what the next pass counts on: tags, turn count, marks and strokes start
    // from zero, and the clip is no longer inverted.
    EXPECT_EQ(step->flippedCount, 0);
    EXPECT_EQ(step->stick[1]->tag(), 0);
    EXPECT_EQ(step->coverMarks().markedCount(), 0);
    EXPECT_EQ(step->strokes().dabCount(), 0u);
    EXPECT_FALSE(step->sauceClip->isInverted());
    EXPECT_TRUE(step->butterSmear[0]->isVisible());
    EXPECT_FLOAT_EQ(step->butterSmear[0]->scaleX(), 1.0f);
}

TEST_F(Grilling, TheGrilledLookDarkensAtEveryTurnAndTheBrushesComeAndGo) {
    struct Pass {
        std::uint8_t opacityAfter;
        int phaseAfter;
        bool flipped;
    };
    // Turn 1 makes the grilled pieces visible at the 100 they already had, turns 2 and 3 add 50
    // each, and turn 4 goes to the full 255. Each turn mirrors the pieces, so `flipped`
    // alternates.
    const Pass passes[] = {{100, 1, true}, {150, 3, false}, {200, 3, true}, {255, 4, false}};
    for (int pass = 0; pass < 4; ++pass) {
        brushPass();
        turnBoth();
        h.advance(0.3f);
        const Pass& want = passes[pass];
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(grilledOpacity(s), want.opacityAfter) << "after turn " << pass + 1 << ", skewer " << s;
            EXPECT_EQ(step->rawPiece[s][3]->isFlippedX(), want.flipped) << "after turn " << pass + 1;
        }
        EXPECT_EQ(step->phase, want.phaseAfter) << "after turn " << pass + 1;
        if (pass == 1) {
            // The butter has left to the right; the sauce came in.
            EXPECT_GT(step->butterBrush->positionX(), 1136);
            EXPECT_GT(step->butterBowl->positionX(), 1136);
            h.advance(1.0f);
            EXPECT_EQ(step->sauceBrush->position(), (Vec2{1049, 257}));
            EXPECT_EQ(step->sauceBowl->position(), (Vec2{979, 180}));
            EXPECT_TRUE(step->sauceSmear[0]->isVisible());
            EXPECT_FALSE(step->butterSmear[0]->isVisible());
        }
        h.advance(1.0f);
    }
    EXPECT_TRUE(step->saucePass);
    EXPECT_GT(step->sauceBrush->positionX(), 1136);
    EXPECT_EQ(step->plate->position(), (Vec2{952, 246}));
    // Still pointing: it runs, and it is hidden only 0.1 s of each 1.1 s sweep.
    EXPECT_TRUE(step->plateHint->hasRunningAction());
    EXPECT_TRUE(h.runUntil([&] { return step->plateHint->isVisible(); }, 0.15f));
}

// --- the plate ---------------------------------------------------------------------------

class GrillingPlate : public Grilling {
protected:
    // Fatal assertions cannot be used in a constructor, so reaching phase 4 is asserted in a test
    // instead. The 1.8 s after each round let the brushes, bowls and plate finish moving.
    GrillingPlate() {
        for (int pass = 0; pass < 4; ++pass) {
            brushPass();
            turnBoth();
            h.advance(1.8f);
        }
    }
    // The plate's centre is at x = 952 and the slots lie 75 to either side: 877 and 1027. No
    // height offset is added, as this fixture uses the 640 screen.
    Vec2 slot(int s) const { return {952 - 75 + 150.0f * static_cast<float>(s), 246}; }
};

TEST_F(GrillingPlate, ATouchThatBeganOnNothingNeverMovesASkewer) {
    ASSERT_EQ(step->phase, 4);
    const Vec2 at[2] = {step->stick[0]->position(), step->stick[1]->position()};
    // Begins on the bare grill, then sweeps over both skewers' pieces and up on the plate.
    h.down({600, 550});
    h.move(piece(0, 2));
    h.move(piece(1, 2));
    h.move(slot(0));
    h.up(slot(0));
    EXPECT_EQ(step->stick[0]->position(), at[0]);
    EXPECT_EQ(step->stick[1]->position(), at[1]);
    EXPECT_FALSE(step->draggedSkewer.has_value());
    EXPECT_EQ(step->goNext, 0);
}

TEST_F(GrillingPlate, BesideThePlateASkewerSnapsBackOnItItStaysAndBothCloseToPlating) {
    const Vec2 home = step->stick[0]->position();
    h.down(piece(0, 1));
    h.move({700, 560});
    h.up({700, 560});
    EXPECT_EQ(step->stick[0]->position(), home);
    EXPECT_FALSE(step->stick[0]->hasRunningAction());

    h.down(piece(0, 1));
    h.move(slot(0));
    h.up(slot(0));
    EXPECT_EQ(step->stick[0]->tag(), Step::kOnPlate);
    EXPECT_FALSE(step->plateHint->isVisible());
    h.advance(0.55f);
    EXPECT_EQ(step->stick[0]->position(), slot(0));
    EXPECT_EQ(h.soundsPlayed().back(), "sfx/pindah.ogg");
    // On the plate for good.
    h.down(piece(0, 1));
    h.move({400, 400});
    h.up({400, 400});
    EXPECT_EQ(step->stick[0]->position(), slot(0));

    h.down(piece(1, 3));
    // The drop need not be exact: 10 and 30 off the slot's centre still counts as on the plate.
    h.move(slot(1) + Vec2{10, 30});
    h.up(slot(1) + Vec2{10, 30});
    EXPECT_EQ(step->goNext, 1);
    const double last = h.time();
    ASSERT_TRUE(h.runUntil([&] { return step->frozen; }, 2.0f));
    EXPECT_NEAR(h.time() - last, 1.0, 0.04);
    h.advance(1.0f);
    EXPECT_EQ(CustomVar::callerScene, 1);
    const auto opened = h.scenesOpened();
    EXPECT_EQ(opened.back(), "StandIn:SceneMenu3TenderloinSteakBBQSauceStep4");
}

TEST_F(Grilling, ASkewerTappedWhileTheOtherTurnsDarkensOnlyItselfAndBothGetTheirStep) {
    brushPass();
    turnBoth();
    h.advance(1.0f);
    brushPass();  // the second butter side: each turn now darkens to 150
    h.advance(0.6f);
    h.tap(piece(1, 2));
    ASSERT_TRUE(step->frozen);
    h.advance(0.25f);
    // The dialog's no button thaws the step while skewer 1 is still turning.
    step->ButtonNoCallback(nullptr);
    ASSERT_FALSE(step->frozen);
    h.tap(piece(0, 2));
    EXPECT_EQ(step->flippedCount, 2);
    // Skewer 1 is now about 0.65 s into its turn, past the edge-on moment, and skewer 0 just 0.4
    // s. Each darkens at its own edge, so a step shared by both would show here as a wrong opacity
    // on one of them.
    h.advance(0.4f);
    EXPECT_EQ(grilledOpacity(1), 150);
    EXPECT_EQ(grilledOpacity(0), 100) << "skewer 0 is not edge-on yet";
    h.advance(0.6f);
    EXPECT_EQ(grilledOpacity(0), 150);
    EXPECT_EQ(grilledOpacity(1), 150);
    EXPECT_EQ(step->phase, 3);
    EXPECT_TRUE(step->saucePass);
}
