/*
 * Checks the brushing move by itself, on a probe step made of plain boxes instead of a real
 * recipe. The probe passes its touches straight on to the move, so what the harness does with the
 * finger picks up, drags and releases the brush. The results are read back from the coverage grid,
 * the strokes, the looping sound and the list of finished passes. Brush, target and dab are set
 * while the step is built, before the first touch.
 */
#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "scenes/kitchen/Brushing.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Vec2;
using kitchentest::box;
using scenes::Brushing;
using scenes::BrushingSetup;
using scenes::CoverageGrid;
using testsupport::GameHarness;

namespace {

constexpr Vec2 kBrushAt{1000, 400}, kBowlAt{950, 300};

// A brush, its bowl, a wide grate and a small piece of food; the touch handlers are the
// brushing move's own three calls.
class BrushingProbe : public kitchentest::Probe {
public:
    // Accepts the touch even when the brush was not hit, so that the following moves and the lift
    // still arrive and can be shown to do nothing.
    bool onTouchBegan(const engine::Touch& t) override {
        brushing.pickUp(t.location);
        return true;
    }
    void onTouchMoved(const engine::Touch& t) override { brushing.brushTo(t.location); }
    void onTouchEnded(const engine::Touch&) override { brushing.release(); }

    engine::Node* brush = nullptr;
    engine::Node* bowl = nullptr;
    engine::Node* grate = nullptr;
    engine::Node* food = nullptr;
    Brushing brushing{*this};
    // Numbers reported by onPassDone, in order of arrival.
    std::vector<int> passes;

protected:
    void buildStep() override {
        grate = addChild(box({400, 350}, {700, 500}));
        food = addChild(box({300, 250}, {100, 100}));
        // Added after the food and before the bowl and brush: with equal z orders the coat is
        // drawn over the food and under the tools.
        addChild(brushing.strokes().clipNode());
        bowl = addChild(box(kBowlAt, {80, 60}));
        brush = addChild(box(kBrushAt, {40, 40}));
        brushing.setBrush(brush, bowl);
        brushing.setTarget(grate);
        brushing.setDab(engine::Sprite::create("gfx/KuasMetega.png")->texture(), 0.5f);
        brushing.onPassDone = [this](int n) { passes.push_back(n); };
    }
};

class BrushingMove : public kitchentest::ProbeTest<BrushingProbe> {
protected:
    // Sweeps the grid points over the grate, one move each, until `marks` are marked or
    // the pass ends; the finger stays down.
    void sweep(int marks) {
        // Starts again from the first grid point on each call. Points marked earlier add dabs but
        // no marks, so a second call effectively continues where the first stopped.
        for (std::size_t i = 0; i < CoverageGrid::kPoints && step->brushing.holding(); ++i) {
            if (step->brushing.grid().markedCount() >= marks) return;
            const Vec2 p = CoverageGrid::point(i);
            // The grate reaches 750 to the right and 600 up, and these limits keep 50 inside. The
            // low side needs no limit, as moves off the target mark nothing.
            if (p.x <= 700 && p.y <= 550) h.move(p);
        }
    }
};

}  // namespace

TEST_F(BrushingMove, APassEndsAtItsThresholdWithTheDabsItWasSetUpWith) {
    struct Case {
        int marksPerPass;
        Vec2 dabOffset;
        float dabScale;
    };
    for (const Case& c : {Case{50, {0, 75}, 0.25f}, Case{75, {50, 75}, 0.5f}, Case{100, {50, 75}, 1.0f}}) {
        SCOPED_TRACE(c.marksPerPass);
        // All cases share one step, so the setup, the grid, the recorded passes and the brush's
        // place are renewed for each.
        step->brushing.setup().marksPerPass = c.marksPerPass;
        step->brushing.setup().dabOffset = c.dabOffset;
        step->brushing.setDab(engine::Sprite::create("gfx/KuasMetega.png")->texture(), c.dabScale);
        step->brushing.reset();
        step->passes.clear();
        step->brush->stopAllActions();
        step->brush->setPosition(kBrushAt);
        // Setting the brush again also restarts the pass count, which is why each case reports
        // pass 1.
        step->brushing.setBrush(step->brush, step->bowl);

        h.down(kBrushAt);
        h.move({300, 250});
        const engine::Node& dab = *step->brushing.strokes().strokeLayer()->children().back();
        // The dab lands at the finger minus the offset: with {50, 75}, a finger at {300, 250}
        // leaves it at {250, 175}.
        EXPECT_EQ(dab.position(), (Vec2{300, 250} - c.dabOffset));
        EXPECT_FLOAT_EQ(dab.scale(), c.dabScale);
        // One mark short of the threshold the brush is still in hand; the next sweep adds the
        // single mark that ends the pass.
        sweep(c.marksPerPass - 1);
        EXPECT_TRUE(step->brushing.holding());
        EXPECT_TRUE(step->passes.empty());
        EXPECT_FALSE(step->brushing.strokes().sauceClip()->isInverted());
        sweep(c.marksPerPass);
        EXPECT_EQ(step->brushing.grid().markedCount(), c.marksPerPass);
        EXPECT_FALSE(step->brushing.holding());
        EXPECT_EQ(step->passes, std::vector<int>{1});
        EXPECT_TRUE(step->brushing.strokes().sauceClip()->isInverted());
        EXPECT_FALSE(step->brushing.strokes().strokeLayer()->isVisible());
        EXPECT_EQ(step->loopSoundId, -1);
        // The finger moves on: the brush is no longer in hand and glides home in 0.5 s.
        const std::size_t dabs = step->brushing.strokes().dabCount();
        h.move({250, 250});
        EXPECT_EQ(step->brushing.strokes().dabCount(), dabs);
        h.up({250, 250});
        h.advance(0.5f);
        EXPECT_EQ(step->brush->position(), kBrushAt);
        EXPECT_EQ(step->bowl->position(), kBowlAt);  // one pass of two: the bowl stays
    }
}

TEST_F(BrushingMove, OnlyMovesOverTheTargetBrushSoundAndMark) {
    step->brushing.setTarget(step->food);  // the food itself, not the grate
    h.down(kBrushAt);
    // The food covers 250 to 350 across and 200 to 300 up. With the brush reaching 20 to each
    // side, none of these points touches it.
    for (Vec2 p : {Vec2{600, 400}, Vec2{400, 250}, Vec2{200, 400}})
        h.move(p);
    EXPECT_EQ(step->brushing.strokes().dabCount(), 0u);
    EXPECT_EQ(step->brushing.grid().markedCount(), 0);
    EXPECT_EQ(step->loopSoundId, -1);
    // The brush follows the finger off the target too; just the dabs, marks and sound are held
    // back.
    EXPECT_EQ(step->brush->position(), (Vec2{200, 400}));
    // 370 - 20 and 300 + 50 are both 350, so edges that merely meet already count as over the
    // target.
    h.move({370, 250});  // the brush's left edge reaches the food's right edge
    EXPECT_EQ(step->brushing.strokes().dabCount(), 1u);
    EXPECT_EQ(step->brushing.grid().markedCount(), 1);
    EXPECT_NE(step->loopSoundId, -1);
}

TEST_F(BrushingMove, LiftingTheFingerPutsTheBrushBackAtOnceAndKeepsTheMarks) {
    h.down(kBrushAt);
    h.move({300, 250});
    h.move({400, 300});
    EXPECT_NE(step->loopSoundId, -1);
    h.up({400, 300});
    EXPECT_FALSE(step->brushing.holding());
    EXPECT_EQ(step->brush->position(), kBrushAt);
    EXPECT_EQ(step->loopSoundId, -1);
    EXPECT_EQ(step->brushing.grid().markedCount(), 2);
    // A touch away from the brush takes nothing, and its moves brush nothing.
    h.drag({300, 250}, {400, 350}, 0.2f);
    EXPECT_EQ(step->brushing.grid().markedCount(), 2);
    EXPECT_EQ(step->brush->position(), kBrushAt);
}

TEST_F(BrushingMove, AfterItsLastPassTheBrushLeavesWithItsBowlAndIsStillWhileItMoves) {
    step->brushing.setup().marksPerPass = 10;
    for (int pass = 1; pass <= 2; ++pass) {
        h.down(kBrushAt);
        sweep(10);
        h.up({300, 300});
        EXPECT_EQ(step->brushing.passesDone(), pass);
        // Straight after a pass the brush is gliding, and it cannot be picked up even when pressed
        // exactly where it is.
        EXPECT_TRUE(step->brushing.touchesMovingBrush(step->brush->position()));
        EXPECT_FALSE(step->brushing.pickUp(step->brush->position()));
        h.advance(0.5f);
        // Clears the marks for the next pass but keeps the number of passes done, so the second
        // round reports 2.
        step->brushing.reset();
    }
    h.advance(1.05f);
    // After the second pass both tools end up 700 to the right of where they started.
    EXPECT_EQ(step->brush->position(), (kBrushAt + Vec2{700, 0}));
    EXPECT_EQ(step->bowl->position(), (kBowlAt + Vec2{700, 0}));
    EXPECT_EQ(step->passes, (std::vector<int>{1, 2}));
    // A new brush counts its passes from zero.
    step->brushing.setBrush(step->bowl, nullptr);
    EXPECT_EQ(step->brushing.passesDone(), 0);
}

TEST_F(BrushingMove, TheNextPassCountsFromNoMarksEvenBeforeTheStepStartsIt) {
    step->brushing.setup().marksPerPass = 10;
    h.down(kBrushAt);
    sweep(10);
    h.up({300, 300});
    h.advance(0.55f);
    ASSERT_EQ(step->passes, std::vector<int>{1});
    // The brush is taken again before any reset.
    h.down(kBrushAt);
    h.move({300, 250});
    // If the ten old marks still counted, this first move would end another pass at once.
    EXPECT_EQ(step->passes, std::vector<int>{1});
    EXPECT_EQ(step->brushing.grid().markedCount(), 1);
    EXPECT_EQ(step->brushing.strokes().dabCount(), 1u);
    EXPECT_TRUE(step->brushing.holding());
    sweep(10);
    EXPECT_EQ(step->passes, (std::vector<int>{1, 2}));
}

TEST_F(BrushingMove, AFixedHomeTakesTheBrushThereAfterAPass) {
    step->brushing.setup().marksPerPass = 5;
    // Replaces the place the brush was taken from, {1000, 400}, as the end of the glide.
    step->brushing.setup().homeAfterPass = Vec2{1018, 345};
    h.down(kBrushAt);
    sweep(5);
    h.up({300, 300});
    h.advance(0.55f);
    EXPECT_EQ(step->brush->position(), (Vec2{1018, 345}));
}

TEST_F(BrushingMove, AtTheOpeningTheBrushAndBowlComeInFromTheRightAndCannotBeTakenOnTheWay) {
    // Puts both tools 850 to the right at once and slides them back, in about a second, to the
    // places they held before the call.
    step->brushing.bringIn();
    EXPECT_EQ(step->brush->position(), (kBrushAt + Vec2{850, 0}));
    EXPECT_EQ(step->bowl->position(), (kBowlAt + Vec2{850, 0}));
    h.advance(0.5f);
    h.down(step->brush->position());
    EXPECT_FALSE(step->brushing.holding()) << "still sliding in";
    h.up(step->brush->position());
    h.advance(0.55f);
    EXPECT_EQ(step->brush->position(), kBrushAt);
    EXPECT_EQ(step->bowl->position(), kBowlAt);
}
