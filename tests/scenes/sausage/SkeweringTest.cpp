#include <gtest/gtest.h>

#include <cmath>

#include "scenes/recipes/5/SceneMenu5SosisBBQStep1.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using Step = SceneMenu5SosisBBQStep1;
using testsupport::GameHarness;

namespace {

constexpr const char* kSpread = "sfx/spread.ogg";

// Turns a finger x into the bar's percentage: 182 is empty and 548 is full. For example, 400 gives
// 218 / 3.66 = 59.6, and the five percent mark lies at x = 200.3.
float barFor(float x) { return static_cast<float>((x - 182.0) / 3.66); }

// Members are built in the order they are declared, so both overrides are in place before the
// harness and the step exist. They are destroyed in reverse, so the harness goes while the
// overrides still stand.
class Skewering : public ::testing::Test {
protected:
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu5SosisBBQStep2">();
    sausagetest::StandIn restaurant = sausagetest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);

    // Read anew at each call, so it finds the skewer wherever earlier moves have left it.
    Vec2 skewerCentre(int i) const { return GameHarness::centreOf(*step->skewer[i]); }
    // Finger height for strokes along sausage i (below the skewer's line).
    float lane(int i) const { return step->sausage[i]->positionY() - 20; }
    // Picks skewer i where it rests and brings its point to the sausage's right end.
    void pickAndBringIn(int i) {
        // The grip keeps the skewer's position 300 right of and 30 above the finger. With the
        // finger at 540 in sausage 1's lane (148 - 20 = 128), the skewer stands at (840, 158).
        h.down(skewerCentre(i));
        h.move({540, lane(i)});
    }
    // Moves left in steps of stepX, which must be positive or the loop never ends.
    void strokeTo(int i, float fromX, float toX, float stepX = 6) {
        for (float x = fromX; x >= toX; x -= stepX)
            h.move({x, lane(i)});
        // Makes sure the stroke ends exactly on toX: from 530 to 186 the loop's last stop is 188.
        // When the distance is a multiple of stepX, as from 530 to 206, the end point is simply
        // sent twice.
        h.move({toX, lane(i)});
    }
    // Strokes well past the five percent mark at x = 200.3. This leaves room for the one extra
    // move that completion needs after the bar has dropped below it.
    void finish(int i) {
        pickAndBringIn(i);
        strokeTo(i, 530, 186);
        h.move({185, lane(i)});
        h.up({185, lane(i)});
    }
};

}  // namespace

// offsetY is half the height beyond 640, so 768 gives (768 - 640) / 2 = 64.
struct LayoutCase {
    int windowHeight;
    float offsetY;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// LayoutCase. A failing case then prints as, say, 1136x768.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

class SkeweringLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SkeweringLayout, PlacesEveryElementWithOffsetYInItsDrawOrder) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu5SosisBBQStep2">();
    GameHarness h(1136, GetParam().windowHeight);
    Step* step = sausagetest::open<Step>(h);
    const float oy = GetParam().offsetY;
    const std::string d = "gfx/SceneMenu5SosisBBQStep1/";
    testsupport::expectCounts(*step, {{d + "Telenan.png", 1},
                                      {d + "SosisBayangan.png", 2},
                                      {d + "Sosis.png", 2},
                                      {d + "Petunjuk2.png", 2},
                                      {d + "TusukSate2.png", 2}});
    EXPECT_EQ(step->board->position(), (Vec2{369, 193 + oy}));
    EXPECT_EQ(step->shadow[0]->position(), (Vec2{372, 250 + oy}));
    EXPECT_EQ(step->sausage[0]->position(), (Vec2{370, 285 + oy}));
    EXPECT_EQ(step->shadow[1]->position(), (Vec2{372, 115 + oy}));
    EXPECT_EQ(step->sausage[1]->position(), (Vec2{368, 148 + oy}));
    EXPECT_EQ(step->hintBar[0]->position(), (Vec2{368, 288 + oy}));
    EXPECT_EQ(step->hint[1]->position(), (Vec2{368, 149 + oy}));
    EXPECT_EQ(step->skewer[0]->position(), (Vec2{955, 194 + oy}));
    EXPECT_EQ(step->skewer[1]->position(), (Vec2{841, 188 + oy}));
    EXPECT_EQ(step->lastTouch, (Vec2{1136, 640 + oy}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(step->hintBar[i]->isVisible());
        EXPECT_FALSE(step->hint[i]->isVisible());
        EXPECT_EQ(step->hintBar[i]->percentage(), 100);
        // At rest the skewers lie clear of the sausages.
        EXPECT_FALSE(step->skewer[i]->boundingBox().intersectsRect(step->sausage[i]->boundingBox()));
    }
    // The bar spans the sausage: full at the sausage's right end, empty at its left end.
    const engine::Rect bar = step->hintBar[0]->boundingBox();
    const engine::Rect food = step->sausage[0]->boundingBox();
    EXPECT_NEAR(bar.minX(), food.minX(), 10);
    EXPECT_NEAR(bar.maxX(), food.maxX(), 10);

    std::vector<engine::Node*> order;
    for (const auto& c : step->children())
        order.push_back(c.get());
    const std::vector<engine::Node*> own = {step->background, step->board,      step->skewer[0],
                                            step->skewer[1],  step->shadow[0],  step->sausage[0],
                                            step->shadow[1],  step->sausage[1], step->hint[0],
                                            step->hintBar[0], step->hint[1],    step->hintBar[1]};
    ASSERT_GT(order.size(), own.size());
    EXPECT_EQ(std::vector<engine::Node*>(order.begin(), order.begin() + own.size()), own);
}

INSTANTIATE_TEST_SUITE_P(Screens, SkeweringLayout,
                         ::testing::Values(LayoutCase{640, 0}, LayoutCase{768, 64}));

TEST_F(Skewering, SpeaksTheThreeOpeningCues) {
    h.advance(3.0f);
    const auto sounds = h.soundsPlayed();
    // Comparing the whole list also rules out an extra or repeated sound in these three seconds.
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"sfx/bell3.ogg", "sfx/title_menu5.ogg", "sfx/menu5_step1.ogg"}));
}

TEST_F(Skewering, PickingASkewerShowsItsHintsAndLaysItFlat) {
    h.down(skewerCentre(1));
    EXPECT_EQ(step->heldSkewer, 1);
    // The resting place is remembered at the pick, because a skewer released away from its sausage
    // has to return there.
    EXPECT_EQ(step->skewerStart, (Vec2{841, 188}));
    EXPECT_TRUE(step->hintBar[1]->isVisible());
    EXPECT_TRUE(step->hint[1]->isVisible());
    EXPECT_FALSE(step->hintBar[0]->isVisible());
    // Wider than tall is how these tests recognise the flat look.
    EXPECT_GT(step->skewer[1]->contentSize().width, step->skewer[1]->contentSize().height);
}

TEST_F(Skewering, PushingTheSkewerAllTheWayFinishesTheSausageForGood) {
    finish(0);
    h.step();
    EXPECT_EQ(step->hintBar[0]->tag(), Step::kDone);
    EXPECT_EQ(step->hintBar[0]->percentage(), 0);
    EXPECT_TRUE(step->hintBar[0]->isVisible());
    EXPECT_FALSE(step->hint[0]->isVisible());
    EXPECT_EQ(step->skewer[0]->tag(), Step::kDone);
    EXPECT_EQ(step->skewer[0]->position(), (Vec2{520, 295}));
    EXPECT_FALSE(step->heldSkewer.has_value());
    EXPECT_EQ(sausagetest::loopsStarted(h, kSpread), 1);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, kSpread));

    // A finished skewer cannot be picked again, and moves no longer reach it.
    h.down(GameHarness::centreOf(*step->skewer[0]));
    EXPECT_FALSE(step->heldSkewer.has_value());
    h.move({300, 200});
    EXPECT_EQ(step->skewer[0]->position(), (Vec2{520, 295}));
    h.up({300, 200});
    EXPECT_EQ(step->goNext, 0);
}

TEST_F(Skewering, CompletesOnlyOnAMoveAfterTheBarShowsLessThanFivePercent) {
    pickAndBringIn(0);
    strokeTo(0, 530, 206);
    // 200 asks for 4.9 percent, but the bar still shows the previous move's 6.6.
    h.move({200, lane(0)});
    EXPECT_NE(step->hintBar[0]->tag(), Step::kDone);
    EXPECT_EQ(step->heldSkewer, 0);
    // The bar now shows the 4.9 set by the move to 200, and that shown level is what lets this
    // move complete the sausage.
    h.move({199, lane(0)});
    EXPECT_EQ(step->hintBar[0]->tag(), Step::kDone);
}

struct StrokeCase {
    const char* name;
    std::vector<float> xs;  // finger x of each move after the skewer is brought in
    float barX;             // the touch x whose level the bar must show
};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

// Skewering is a plain fixture, so the parameter comes in through WithParamInterface and the
// gesture helpers stay usable.
class SkeweringStrokes : public Skewering, public ::testing::WithParamInterface<StrokeCase> {};

// A move lowers the bar only if it goes below the lowest level so far. After 400 (59.6 percent), a
// return to 450 would mean 73.2 and is ignored, while 350 brings it down to 45.9. Touches at 183
// or further left leave it alone.
TEST_P(SkeweringStrokes, TheBarOnlyEverGoesDown) {
    pickAndBringIn(0);
    for (float x : GetParam().xs)
        h.move({x, lane(0)});
    h.step(2);
    EXPECT_NEAR(step->hintBar[0]->percentage(), barFor(GetParam().barX), 1e-3) << GetParam().name;
}

// The generator at the end turns each case's name into part of the test name, so the names may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Moves, SkeweringStrokes,
    ::testing::Values(StrokeCase{"left", {400}, 400}, StrokeCase{"left_then_right", {400, 480}, 400},
                      StrokeCase{"right_then_left_short_of_the_lowest", {400, 480, 450}, 400},
                      StrokeCase{"right_then_left_past_the_lowest", {400, 480, 350}, 350},
                      StrokeCase{"far_right_then_left", {400, 700, 540, 500, 450}, 400},
                      StrokeCase{"at_or_left_of_183", {400, 183, 150, 100}, 400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Skewering, MovingRightLeavesTheSkewerWhereItWas) {
    pickAndBringIn(0);
    h.move({400, lane(0)});
    const Vec2 at = step->skewer[0]->position();
    // The finger at (400, 265) plus the grip offset of (300, 30).
    EXPECT_EQ(at, (Vec2{700, 295}));
    h.move({450, lane(0)});
    EXPECT_EQ(step->skewer[0]->position(), at);
    // The touch is recorded even though the skewer stays, so the next move is judged against 450
    // and not 400.
    EXPECT_EQ(step->lastTouch.x, 450);
}

TEST_F(Skewering, ReleasedOverItsSausageTheSkewerStaysInHand) {
    pickAndBringIn(0);
    strokeTo(0, 530, 400);
    h.up({400, lane(0)});
    EXPECT_EQ(step->heldSkewer, 0);
    const Vec2 left = step->skewer[0]->position();
    // A new touch that picks nothing goes on moving it.
    h.down({380, 500});
    EXPECT_EQ(step->heldSkewer, 0);
    // 380 lies left of the 400 recorded last, so the skewer advances.
    h.move({380, lane(0)});
    EXPECT_LT(step->skewer[0]->positionX(), left.x);
}

TEST_F(Skewering, ReleasedAwayFromItsSausageTheSkewerGoesBackButKeepsItsLook) {
    h.down(skewerCentre(1));
    h.move({800, 400});
    h.up({800, 400});
    EXPECT_FALSE(step->heldSkewer.has_value());
    EXPECT_EQ(step->skewer[1]->position(), (Vec2{841, 188}));
    EXPECT_TRUE(step->hintBar[1]->isVisible());
    EXPECT_GT(step->skewer[1]->contentSize().width, step->skewer[1]->contentSize().height);
}

TEST_F(Skewering, TheSpreadLoopPlaysWhileTheSkewerAdvancesAndStopsOnEveryTouchEnd) {
    h.down(skewerCentre(0));
    h.move({540, lane(0)});
    EXPECT_EQ(sausagetest::loopsStarted(h, kSpread), 0);  // not over the sausage yet
    strokeTo(0, 530, 450);
    EXPECT_TRUE(sausagetest::loopStillPlaying(h, kSpread));
    EXPECT_EQ(sausagetest::loopsStarted(h, kSpread), 1);
    h.up({450, lane(0)});
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, kSpread));
    EXPECT_EQ(step->loopSoundId, -1);

    // Still in hand: the next stroke starts a new loop, its end stops it again.
    h.down({470, lane(0)});
    // Starts at 440, left of the 450 where the previous stroke ended, so it counts as an advance.
    strokeTo(0, 440, 400);
    EXPECT_EQ(sausagetest::loopsStarted(h, kSpread), 2);
    h.up({400, lane(0)});
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, kSpread));
}

TEST_F(Skewering, TheSecondSkewersFirstOverlappingMoveOnlyRecordsTheTouch) {
    finish(0);
    const Vec2 lastAfterFirst = step->lastTouch;
    // The last touch is shared by both skewers and is not reset between them. This low value makes
    // the next skewer's first touch over its sausage look like a move to the right.
    EXPECT_LT(lastAfterFirst.x, 200);
    h.down(skewerCentre(1));
    h.move({540, lane(1)});  // brings the point to the sausage's right end
    h.move({500, lane(1)});  // first move over the sausage: right of lastTouch
    h.step(2);
    EXPECT_EQ(step->hintBar[1]->percentage(), 100);
    EXPECT_EQ(step->lastTouch.x, 500);
    // Still where the move to 540 put it: (540 + 300, 128 + 30).
    EXPECT_EQ(step->skewer[1]->position(), (Vec2{840, 158}));
    // Now measured against 500, so this is a move to the left and the bar follows.
    h.move({480, lane(1)});
    h.step(2);
    EXPECT_NEAR(step->hintBar[1]->percentage(), barFor(480), 1e-3);
}

TEST_F(Skewering, BothSausagesDoneOpenTheGrillStepWithTheThemeStillPlaying) {
    h.clearEvents();
    // The second sausage goes first, so the step must not depend on the order in which they are
    // finished.
    finish(1);
    EXPECT_EQ(step->goNext, 0);
    finish(0);
    EXPECT_TRUE(step->frozen);
    EXPECT_EQ(step->goNext, 1);
    h.advance(0.6f);
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"StandIn:SceneMenu5SosisBBQStep2"}));
    EXPECT_TRUE(h.eventsOf("music").empty());
}
