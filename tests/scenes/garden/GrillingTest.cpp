#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/TurnOver.h"
#include "scenes/recipes/8/SceneMenu8GardenBBQStep2.h"
#include "tests/scenes/garden/GardenTestSupport.h"

using engine::Vec2;
using Step = SceneMenu8GardenBBQStep2;
using testsupport::GameHarness;

namespace {

// How far to the right of its place a parked thing waits: the brush's 1018 becomes 1868, well
// outside the 1136 wide window.
constexpr float kSlide = 850;

// Position of a node among its siblings, found by address; a higher index is taken as drawn later.
// The node needs a parent, and two results can be compared only when both nodes share it.
std::ptrdiff_t drawIndex(const engine::Node& n) {
    const auto& kids = n.parent()->children();
    return std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return c.get() == &n; }) -
           kids.begin();
}

// Opens the step in a 640 high window unless told otherwise, a height at which offsetY is 0. That
// is why some tests use bare coordinates while others add the offset.
class Grilling : public ::testing::Test {
protected:
    explicit Grilling(int height = 640) : h(1136, height) {
        step = gardentest::open<Step>(h);
        h.advance(1.05f);  // batch 1 has come in
    }

    gardentest::StandIn plating = gardentest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    gardentest::StandIn restaurant = gardentest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Step* step = nullptr;

    const Step::Piece& piece(Step::Group g, std::size_t k) const { return step->pieces[g][k]; }
    // Piece k of the group onto spot s (by dragging from where it lies).
    void lay(Step::Group g, std::size_t k, std::size_t s) {
        // The spot table holds coordinates without the vertical offset, while the piece's own
        // position already has it, so it is added to the target alone.
        h.drag(piece(g, k).raw->position(), Step::spotsOf(g)[s] + Vec2{0, static_cast<float>(step->offsetY)},
               0.2f);
    }
    // Piece k goes to spot k, but the step itself takes any free spot of the group.
    void layGroup(Step::Group g) {
        for (std::size_t k = 0; k < Step::count(g); ++k)
            lay(g, k, k);
    }
    // Lays the batches in the order the step hands them out: corn and pepper, mushroom and tomato,
    // then sausage. Each wait covers about a second for a container to leave and another for the
    // next to arrive; without it the drags would start from pieces that are still off screen or
    // moving.
    void layAll() {
        layGroup(Step::kCorn);
        layGroup(Step::kPepper);
        h.advance(2.05f);
        layGroup(Step::kMushroom);
        layGroup(Step::kTomato);
        h.advance(2.05f);
        layGroup(Step::kSausage);
        h.advance(2.05f);  // brush and bowl are in
    }
    // Down on the brush and along the given points, then up where the last move was.
    void brushAlong(const std::vector<Vec2>& points) {
        h.down(step->brush->position());
        for (Vec2 p : points)
            h.move(p);
        h.up(points.empty() ? step->brush->position() : points.back());
    }
    // Row after row over the grate until the pass ends.
    void brushPass() {
        // Rows at 127 to 407 and columns at 87 to 647, 35 apart, give 9 x 17 = 153 points, more
        // than the hundred that end a pass.
        std::vector<Vec2> points;
        for (float y = 127; y <= 407; y += 35)
            for (float x = 87; x <= 647; x += 35)
                points.push_back({x, y});
        // The count at the start is kept because the helper serves both brushings: the pass is
        // over when the number changes, whatever it was.
        const int sides = step->brushedSides;
        h.down(step->brush->position());
        for (Vec2 p : points) {
            if (step->brushedSides != sides) break;
            h.move(p);
        }
        h.up(points.back());
        // The brush glides home for half a second after a pass; the next helper presses at its
        // position, so it has to have arrived.
        h.advance(0.55f);
    }
    // Every piece tapped, one after the other, in the pieces' order.
    void tapAll() {
        for (const auto& group : step->pieces)
            for (const auto& p : group)
                h.tap(p.spot->position());
    }
    // The wait runs from the last tap, so the last piece has finished its turn as well.
    void turnAll() {
        tapAll();
        h.advance(scenes::TurnOver::kSeconds + 0.05f);
    }
    // Distinct grid points over the grate, row after row.
    static Vec2 pointOnGrate(std::size_t i) {
        // Column is the remainder and row the whole quotient of 17, so the division has to happen
        // before the cast. Point 20 is column 3, row 1, which is {192, 162}. These are the points
        // of brushPass in the same order.
        return {87 + 35 * static_cast<float>(i % 17), 127 + 35 * static_cast<float>(i / 17)};
    }
    // Full way to the plating phase. The 0.6 s pause lets the butter coats come back before the
    // second brushing, and the last wait lets the plate finish sliding in.
    void toPlating() {
        layAll();
        brushPass();
        turnAll();
        h.advance(0.6f);
        brushPass();
        turnAll();
        h.advance(1.05f);
    }
};

}  // namespace

// A window height and the upward shift it causes, which is half the extra height over 640: (768 -
// 640) / 2 = 64.
struct GrillScreen {
    int windowHeight;
    float offsetY;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// GrillScreen. Without it a failing case would be named by the raw bytes of the struct.
void PrintTo(const GrillScreen& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

class GrillingLayout : public ::testing::TestWithParam<GrillScreen> {};

TEST_P(GrillingLayout, PiecesWaitInTheirContainersAndEverySpotIsMarkedOnTheGrill) {
    auto plating = gardentest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    GameHarness h(1136, GetParam().windowHeight);
    Step* step = gardentest::open<Step>(h);
    const float oy = GetParam().offsetY;
    // No time has passed yet, so the brush, bowl and plate are still seen at their parked places,
    // 850 to the right.
    EXPECT_EQ(step->background->position(), (Vec2{568, 320 + oy}));
    EXPECT_EQ(step->grate->position(), (Vec2{327, 204 + oy}));
    EXPECT_EQ(step->brush->position(), (Vec2{1018 + kSlide, 345 + oy}));
    EXPECT_EQ(step->plate->position(), (Vec2{939 + kSlide, 277 + oy}));
    EXPECT_EQ(step->butterBowl->position(), (Vec2{951 + kSlide, 275 + oy}));
    EXPECT_EQ(step->plateHint->position(), (Vec2{652, 246 + oy}));
    EXPECT_EQ(step->hintRing->position(), (Vec2{340, 98 + oy}));
    // While the clip is not inverted, butter shows only where the stroke layer has dabs. Inverting
    // it and hiding the strokes, as the end of a pass does, shows the whole coat.
    EXPECT_FALSE(step->sauceClip->isInverted());
    EXPECT_FLOAT_EQ(step->sauceClip->alphaThreshold(), 0.05f);
    EXPECT_EQ(step->sauceClip->stencil(), step->strokeLayer);
    EXPECT_EQ(step->sauceClip->localZOrder(), 3);
    h.advance(1.05f);
    // Batch 1 came in with its containers; the reference piece sits on its container.
    EXPECT_EQ(step->containerABack->position(), (Vec2{950, 381 + oy}));
    EXPECT_EQ(step->containerBBack->position(), (Vec2{974, 165 + oy}));
    EXPECT_EQ(step->containerAFront->position(), (Vec2{950, 358 + oy}));
    EXPECT_EQ(step->pieces[Step::kCorn][3].raw->position(), step->containerABack->position());
    EXPECT_EQ(step->pieces[Step::kCorn][0].raw->position(), (Vec2{900, 456 + oy}));
    // Pieces may lie tilted in their container; laying one on a spot straightens it to 0.
    EXPECT_EQ(step->pieces[Step::kCorn][1].raw->rotation(), -45);
    EXPECT_EQ(step->pieces[Step::kPepper][2].raw->position(), step->containerBBack->position());
    EXPECT_EQ(step->pieces[Step::kPepper][1].raw->rotation(), 45);
    // The later batches wait off screen, in their containers' parked places.
    EXPECT_EQ(step->pieces[Step::kMushroom][1].raw->position(), (Vec2{950 + kSlide + 40, 381 + oy}));
    EXPECT_EQ(step->pieces[Step::kSausage][2].raw->position(), (Vec2{950 + kSlide + 15, 381 + oy}));
    for (const auto& group : step->pieces)
        for (const auto& p : group) {
            // Grilled side and butter already sit on the spot, hidden or masked, so they line up
            // with whichever piece of the group is laid there.
            EXPECT_EQ(p.grilled->position(), p.spot->position());
            EXPECT_EQ(p.butter->position(), p.spot->position());
            EXPECT_EQ(p.butter->parent(), step->sauceClip);
            // The faint opacity is set before the piece is ever shown: the first turning makes it
            // visible at 100, and the second raises it to 255.
            EXPECT_EQ(p.grilled->opacity(), 100);
            EXPECT_FALSE(p.grilled->isVisible());
            EXPECT_EQ(p.grilled->localZOrder(), 2);
        }
    EXPECT_EQ(step->pieces[Step::kTomato][1].spot->position(), (Vec2{280, 227 + oy}));
    // The container fronts draw over the pieces waiting in them.
    EXPECT_GT(drawIndex(*step->containerAFront), drawIndex(*step->pieces[Step::kSausage][2].raw));
    EXPECT_GT(drawIndex(*step->containerBFront), drawIndex(*step->pieces[Step::kMushroom][1].raw));
}

INSTANTIATE_TEST_SUITE_P(Screens, GrillingLayout,
                         ::testing::Values(GrillScreen{640, 0}, GrillScreen{768, 64}));

TEST_F(Grilling, APieceTakesOnlyAFreeSpotOfItsOwnGroupAndTheSpotGoesHalfASecondLater) {
    const Vec2 home = piece(Step::kCorn, 2).raw->position();
    // A pepper spot, then the board's middle: back at once, the front over it again.
    for (Vec2 to : {Step::spotsOf(Step::kPepper)[0], Vec2{568, 520}}) {
        // The height is 640 here, so the bare spot coordinates are already window coordinates. The
        // first target is a real spot of the wrong group, the second no spot at all.
        h.drag(home, to, 0.2f);
        EXPECT_EQ(piece(Step::kCorn, 2).raw->position(), home);
        EXPECT_GT(drawIndex(*step->containerAFront), drawIndex(*piece(Step::kCorn, 2).raw));
    }
    EXPECT_EQ(step->placedCount[Step::kCorn], 0);
    // Any free corn spot, in any order.
    lay(Step::kCorn, 2, 3);
    // Piece and spot both carry the laid tag. They are separate entries here, since piece 2 lies
    // on spot 3, and entry 3's own raw piece is still waiting.
    EXPECT_EQ(piece(Step::kCorn, 2).raw->tag(), Step::kLaid);
    EXPECT_EQ(piece(Step::kCorn, 3).spot->tag(), Step::kLaid);
    // Checks at 0.45 s and 0.55 s enclose the half second after which the spot's mark disappears.
    h.advance(0.45f);
    EXPECT_TRUE(piece(Step::kCorn, 3).spot->isVisible());
    h.advance(0.1f);
    EXPECT_FALSE(piece(Step::kCorn, 3).spot->isVisible());
    EXPECT_EQ(piece(Step::kCorn, 2).raw->position(), piece(Step::kCorn, 3).spot->position());
    EXPECT_EQ(piece(Step::kCorn, 2).raw->rotation(), 0);
    EXPECT_EQ(h.soundsPlayed().back(), "sfx/pindah.ogg");
    // A taken spot takes no second piece.
    h.drag(piece(Step::kCorn, 0).raw->position(), piece(Step::kCorn, 3).spot->position(), 0.2f);
    EXPECT_NE(piece(Step::kCorn, 0).raw->tag(), Step::kLaid);
    EXPECT_EQ(step->placedCount[Step::kCorn], 1);
}

TEST_F(Grilling, EachContainerLeavesOnceAndEachBatchComesInOnScreen) {
    const float oy = static_cast<float>(step->offsetY);
    layGroup(Step::kCorn);
    h.advance(1.05f);
    EXPECT_EQ(step->containerABack->positionX(), 950 + kSlide) << "corn full: A out";
    layGroup(Step::kPepper);  // every pepper laid after the corn leaves A where it is
    // The last pepper completes the batch, and the counts of both groups are back to zero before
    // the next containers have arrived.
    EXPECT_EQ(step->placedCount, (std::array<int, Step::kGroups>{}));
    h.advance(2.05f);
    EXPECT_EQ(step->containerABack->position(), (Vec2{950, 381 + oy}))
        << "the mushroom container is on screen";
    EXPECT_EQ(step->containerBBack->position(), (Vec2{974, 165 + oy}));
    layGroup(Step::kMushroom);
    layGroup(Step::kTomato);
    h.advance(2.1f);
    EXPECT_EQ(step->containerABack->position(), (Vec2{950, 381 + oy})) << "the sausage container";
    EXPECT_EQ(step->containerBBack->positionX(), 974 + kSlide) << "B left once and stays out";
    EXPECT_EQ(step->placedCount, (std::array<int, Step::kGroups>{}));
    layGroup(Step::kSausage);
    h.advance(1.05f);
    EXPECT_EQ(step->containerABack->positionX(), 950 + kSlide);
    EXPECT_EQ(step->containerBBack->positionX(), 974 + kSlide);
    // The phase changes while the brush is still on its way; it reaches its place about a second
    // later.
    EXPECT_EQ(step->phase, Step::kBrushing);
    h.advance(1.05f);
    EXPECT_EQ(step->brush->position(), (Vec2{1018, 345 + oy}));
    // Every piece lies on its spot, straight.
    for (const auto& group : step->pieces)
        for (const auto& p : group) {
            EXPECT_EQ(p.raw->position(), p.spot->position());
            EXPECT_EQ(p.raw->rotation(), 0);
        }
}

TEST_F(Grilling, OnceLaidOnlyAHeldSausageStillFollowsTheFinger) {
    layAll();
    brushPass();  // turning: laid pieces are tapped
    for (Step::Group g : {Step::kCorn, Step::kSausage}) {
        const Vec2 spot = piece(g, 0).spot->position();
        h.down(spot);
        // The finger moves 30 right and 20 up between press and lift, and this still counts as a
        // tap.
        h.move(spot + Vec2{30, 20});
        const Vec2 expected = g == Step::kSausage ? spot + Vec2{30, 20} : spot;
        EXPECT_EQ(piece(g, 0).raw->position(), expected) << (g == Step::kSausage ? "sausage" : "corn");
        h.up(spot + Vec2{30, 20});
    }
    EXPECT_EQ(step->flippedCount, 2) << "both taps still turn their piece";
}

TEST_F(Grilling, ATapBeforeAnyBrushingTurnsNothing) {
    layAll();
    h.tap(piece(Step::kCorn, 0).spot->position());
    // A whole second passes so that a turn that did start would have had time to show.
    h.advance(1.0f);
    EXPECT_EQ(step->flippedCount, 0);
    EXPECT_FALSE(piece(Step::kCorn, 0).raw->isFlippedX());
}

TEST_F(Grilling, OnlyMovesOverTheGrateCountAndAHundredPointsEndAPass) {
    layAll();
    brushAlong({{900, 560}, {1000, 600}, {860, 560}});  // off the grate
    EXPECT_EQ(step->brushing().grid().markedCount(), 0);
    EXPECT_EQ(step->brushing().strokes().dabCount(), 0u);
    EXPECT_EQ(sausagetest::loopsStarted(h, "sfx/selai.ogg"), 0);
    // The same point again and again marks it once.
    brushAlong({{300, 200}, {300, 200}, {300, 200}});
    EXPECT_EQ(step->brushing().grid().markedCount(), 1);
    // Dabs are counted per move and marks per grid point, so three moves on one spot leave three
    // dabs but a single mark.
    EXPECT_EQ(step->brushing().strokes().dabCount(), 3u);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/selai.ogg"));
    brushPass();
    EXPECT_EQ(step->brushedSides, 1);
    // The mark left by the earlier stroke counts too, since lifting the brush does not clear the
    // grid. The pass stops at exactly 100.
    EXPECT_EQ(step->brushing().grid().markedCount(), 100);
    EXPECT_TRUE(step->sauceClip->isInverted());
    EXPECT_FALSE(step->strokeLayer->isVisible());
    // Tapping pieces over takes place in the placing phase; the last turn of the first side
    // switches back to brushing.
    EXPECT_EQ(step->phase, Step::kPlacing);
    EXPECT_TRUE(step->hintRing->isVisible());
    EXPECT_EQ(h.soundsPlayed().back(), "sfx/menu1_step3.ogg");
    EXPECT_EQ(step->brush->position(), (Vec2{1018, 345}));
}

TEST_F(Grilling, FourteenTurnsEndAPassWithoutFreezingAndTheMarksStartAgain) {
    layAll();
    brushPass();
    h.tap(piece(Step::kSausage, 1).spot->position());
    EXPECT_FALSE(step->frozen) << "turning never freezes";
    EXPECT_FALSE(step->hintRing->isVisible());
    // Just past the moment in the turn where the picture is mirrored: the grilled side appears and
    // the butter goes at that point, not at the tap.
    h.advance(scenes::TurnOver::kMirrorAt + 0.02f);
    EXPECT_TRUE(piece(Step::kSausage, 1).raw->isFlippedX());
    EXPECT_TRUE(piece(Step::kSausage, 1).grilled->isVisible());
    EXPECT_EQ(piece(Step::kSausage, 1).grilled->opacity(), 100);
    EXPECT_FALSE(piece(Step::kSausage, 1).butter->isVisible());
    h.advance(0.3f);
    // A turned piece does nothing when tapped again.
    h.tap(piece(Step::kSausage, 1).spot->position());
    EXPECT_EQ(step->flippedCount, 1);
    // This taps all fourteen pieces, including the one already turned, which ignores it. The other
    // thirteen complete the turning, and the count goes back to 0 for the next one.
    turnAll();
    EXPECT_EQ(step->flippedCount, 0);
    EXPECT_EQ(step->phase, Step::kBrushing);
    h.advance(0.6f);
    for (const auto& group : step->pieces)
        for (const auto& p : group) {
            EXPECT_TRUE(p.butter->isVisible());
            EXPECT_EQ(p.butter->scale(), 1);
        }
    EXPECT_FALSE(step->sauceClip->isInverted());
    EXPECT_TRUE(step->strokeLayer->isVisible());
    EXPECT_EQ(step->brushing().grid().markedCount(), 0);
    EXPECT_EQ(step->brushing().strokes().dabCount(), 0u);
}

// The bot takes the brush the moment the last piece of the first turning is tapped, while
// that piece still turns: the second brushing starts then, from nothing.
TEST_F(Grilling, ASecondBrushingStartedAsTheLastPieceTurnsNeedsAHundredFreshPointsAndKeepsItsCoat) {
    layAll();
    brushPass();
    tapAll();
    ASSERT_EQ(step->phase, Step::kBrushing);
    const double lastTurn = h.time();
    h.clearEvents();
    h.down(step->brush->position());
    std::size_t moved = 0;
    // Takes the total number of points to have been visited, not how many to add: after
    // brushTo(1), brushTo(50) makes 49 moves. The counter lives outside, so no point is visited
    // twice.
    const auto brushTo = [&](std::size_t n) {
        for (; moved < n; ++moved)
            h.move(pointOnGrate(moved));
    };
    brushTo(1);
    EXPECT_EQ(step->brushedSides, 1) << "the first brushing's marks do not count again";
    EXPECT_EQ(step->brushing().grid().markedCount(), 1);
    EXPECT_TRUE(sausagetest::loopStillPlaying(h, "sfx/selai.ogg"));
    // Past the moment the coats come back: what was brushed so far stays.
    brushTo(50);
    // Moves take simulated time. If fifty of them did not carry the clock past 0.6 s, the checks
    // below would run before the coats return and prove nothing.
    ASSERT_GT(h.time() - lastTurn, 0.6);
    EXPECT_EQ(step->brushing().grid().markedCount(), 50);
    EXPECT_EQ(step->brushing().strokes().dabCount(), 50u);
    EXPECT_FALSE(step->sauceClip->isInverted());
    EXPECT_TRUE(step->strokeLayer->isVisible());
    EXPECT_TRUE(sausagetest::loopStillPlaying(h, "sfx/selai.ogg"));
    for (const auto& group : step->pieces)
        for (const auto& p : group)
            EXPECT_TRUE(p.butter->isVisible());
    // Stopping at 99 and then at 100 pins the threshold from both sides.
    brushTo(99);
    EXPECT_EQ(step->brushedSides, 1);
    brushTo(100);
    EXPECT_EQ(step->brushedSides, 2) << "a hundred points end the pass";
    h.up(pointOnGrate(99));
    h.advance(1.0f);
    // The second turning starts with the whole coat on every piece.
    EXPECT_EQ(step->phase, Step::kPlacing);
    EXPECT_TRUE(step->sauceClip->isInverted());
    EXPECT_FALSE(step->strokeLayer->isVisible());
    for (const auto& group : step->pieces)
        for (const auto& p : group) {
            EXPECT_TRUE(p.butter->isVisible());
            EXPECT_EQ(p.butter->scale(), 1);
        }
}

// Even a second brushing done within the last turn of the first (a hundred moves in one
// frame) keeps every turn counted after it: fourteen turns bring the plate.
TEST_F(Grilling, TurnsCountedRightAfterTheSecondBrushingAreKept) {
    layAll();
    brushPass();
    for (const auto& group : step->pieces)
        for (const auto& p : group) {
            h.tap(p.spot->position());
            // Slower than tapAll, so the early pieces have finished turning by the time the last
            // one is tapped.
            h.advance(0.3f);
        }
    h.down(step->brush->position());
    // The moves go straight to the event dispatcher instead of through the harness, so no time
    // passes between them. The pass is over after a hundred; the remaining twenty find no brush in
    // hand.
    for (std::size_t i = 0; i < 120; ++i)
        h.director().events().touchMove(pointOnGrate(i));
    h.step();
    h.up(step->brush->position());
    ASSERT_EQ(step->brushedSides, 2);
    // Every piece that is still tapped now, while the last ones still turn.
    const auto tapStill = [&] {
        // A piece with a running action is still in its first turn and is skipped here; the second
        // call picks it up.
        for (const auto& group : step->pieces)
            for (const auto& p : group)
                if (!p.raw->hasRunningAction()) h.tap(p.spot->position());
    };
    tapStill();
    const int early = step->flippedCount;
    EXPECT_GE(early, 10);
    // Some pieces must be left over, or the wait below could not show that the end of their first
    // turn leaves the count alone.
    ASSERT_LT(early, 14);
    h.advance(1.0f);
    EXPECT_EQ(step->flippedCount, early);
    tapStill();
    // Pieces already turned ignore the second round, so just the leftovers are added. The count
    // stays at 14 this time instead of going back to 0.
    EXPECT_EQ(step->flippedCount, 14);
    EXPECT_EQ(step->phase, Step::kPlating);
    h.advance(1.0f);
    EXPECT_EQ(step->plate->position(), (Vec2{939, 277}));
}

TEST_F(Grilling, TheSecondTurningSwapsRawForGrilledAfterTheMirror) {
    layAll();
    brushPass();
    turnAll();
    h.advance(0.6f);
    brushPass();
    EXPECT_EQ(step->brushedSides, 2);
    h.advance(1.5f);
    EXPECT_GT(step->brush->positionX(), 1136) << "the brush and bowl leave after the second brushing";
    EXPECT_GT(step->butterBowl->positionX(), 1136);
    const auto& p = piece(Step::kTomato, 0);
    EXPECT_EQ(p.raw->tag(), Step::kLaid);
    h.tap(p.spot->position());
    // Shortly before the mirror nothing has changed yet; 0.2 s later the mirror is past and the
    // grilled side has replaced the raw one.
    h.advance(scenes::TurnOver::kMirrorAt - 0.05f);
    EXPECT_EQ(p.grilled->opacity(), 100);
    h.advance(0.2f);
    EXPECT_EQ(p.grilled->opacity(), 255);
    EXPECT_EQ(p.raw->opacity(), 0);
    // The first turning set the flip and the second takes it away again.
    EXPECT_FALSE(p.raw->isFlippedX()) << "turned back";
    EXPECT_FALSE(p.grilled->isFlippedX());
}

TEST_F(Grilling, GroupsGoToTheirOwnPlacesOnThePlateAndOffItTheyComeBack) {
    toPlating();
    ASSERT_EQ(step->phase, Step::kPlating);
    EXPECT_TRUE(step->plateHint->isVisible());
    // A touch on nothing holds no group: moving and lifting it changes nothing.
    h.down({600, 560});
    EXPECT_FALSE(step->heldGroup.has_value());
    h.move({900, 300});
    h.up({900, 300});
    for (auto* m : step->mix)
        EXPECT_FALSE(m->isVisible());

    // Off the plate: the mix vanishes and the grilled pieces come back.
    h.drag(piece(Step::kTomato, 0).grilled->position(), {560, 560}, 0.2f);
    EXPECT_FALSE(step->mix[Step::kTomato]->isVisible());
    EXPECT_TRUE(piece(Step::kTomato, 1).grilled->isVisible());
    EXPECT_TRUE(step->plateHint->isVisible()) << "only the corn stops the hand";

    const float oy = static_cast<float>(step->offsetY);
    struct Case {
        Step::Group group;
        Vec2 at;
    };
    const Case cases[] = {{Step::kTomato, {360 + 721, 191 + 91 + oy}},
                          {Step::kSausage, {131 + 721, 171 + 91 + oy}},
                          {Step::kMushroom, {305 + 721, 126 + 91 + oy}},
                          {Step::kPepper, {192 + 721, 126 + 91 + oy}},
                          {Step::kCorn, {243 + 721, 261 + 91 + oy}}};
    for (const Case& c : cases) {
        h.down(piece(c.group, 0).grilled->position());
        EXPECT_EQ(step->heldGroup, c.group);
        for (const auto& p : step->pieces[c.group])
            EXPECT_FALSE(p.grilled->isVisible());
        h.move(step->plate->position());
        h.up(step->plate->position());
        h.advance(0.55f);
        EXPECT_EQ(step->mix[c.group]->position(), c.at) << c.group;
        EXPECT_EQ(step->mix[c.group]->tag(), Step::kOnPlate);
    }
    EXPECT_FALSE(step->plateHint->isVisible());
    EXPECT_EQ(step->goNext, 1);
    EXPECT_TRUE(h.runUntil(
        [&] { return h.scenesOpened().back() == "StandIn:SceneMenu3TenderloinSteakBBQSauceStep4"; }, 0.2f));
    EXPECT_EQ(CustomVar::callerScene, 8);
}

TEST_F(Grilling, AGroupDroppedOnThePlateAsItSlidesInLandsOnItsOwnPlace) {
    layAll();
    brushPass();
    turnAll();
    h.advance(0.6f);
    brushPass();
    tapAll();
    ASSERT_EQ(step->phase, Step::kPlating);
    const double slideStart = h.time();
    h.advance(0.75f);
    const Vec2 corn = piece(Step::kCorn, 0).grilled->position();
    h.down(corn);
    ASSERT_EQ(step->heldGroup, Step::kCorn);
    h.move(step->plate->position());
    h.up(step->plate->position());
    ASSERT_LT(h.time() - slideStart, 1.0) << "dropped while the plate still moves";
    ASSERT_EQ(step->mix[Step::kCorn]->tag(), Step::kOnPlate);
    h.advance(1.0f);
    EXPECT_EQ(step->mix[Step::kCorn]->position(), (Vec2{964, 352}));
}

TEST_F(Grilling, ThePlateHintRunsUntilTheCornIsDroppedEvenOffThePlate) {
    toPlating();
    h.drag(piece(Step::kPepper, 0).grilled->position(), step->plate->position(), 0.2f);
    // Still pointing: it runs, and it is hidden only 0.1 s of each 1.1 s sweep.
    EXPECT_TRUE(step->plateHint->hasRunningAction());
    // The 0.15 s limit is longer than the hidden part of a sweep, so the result does not depend on
    // when the drag happened to end.
    EXPECT_TRUE(h.runUntil([&] { return step->plateHint->isVisible(); }, 0.15f));
    h.drag(piece(Step::kCorn, 0).grilled->position(), {560, 560}, 0.2f);
    EXPECT_FALSE(step->plateHint->isVisible());
    EXPECT_FALSE(step->plateHint->hasRunningAction());
}
