#include <gtest/gtest.h>

#include "scenes/kitchen/PlateSlide.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Vec2;
using kitchentest::box;
using scenes::PlateSlide;
using testsupport::GameHarness;

namespace {

constexpr Vec2 kPlateRest{952, 250}, kHandAt{652, 246};

// A plate parked off screen, its pointing hand and two cooked pieces.
class PlateProbe : public kitchentest::Probe {
public:
    void playClosing() override { ++closings; }
    PlateSlide slide;
    std::vector<engine::Node*> pieces;
    int closings = 0;

protected:
    void buildStep() override {
        // Starts one full slide to the right of its rest, so bringing it in ends exactly at
        // kPlateRest.
        slide.plate = addChild(box(kPlateRest + Vec2{PlateSlide::kSlide, 0}, {200, 100}));
        auto hand = box(kHandAt, {50, 50});
        hand->setVisible(false);
        slide.hint = addChild(std::move(hand));
        for (Vec2 at : {Vec2{235, 176}, Vec2{482, 176}})
            pieces.push_back(addChild(box(at, {80, 40})));
    }
};

using PlateSlideMove = kitchentest::ProbeTest<PlateProbe>;

}  // namespace

TEST_F(PlateSlideMove, ThePlateSlidesInAndTheHandPointsTheWayForever) {
    step->slide.plate->setPosition(kPlateRest);
    step->slide.park();
    EXPECT_EQ(step->slide.plate->position(), (kPlateRest + Vec2{PlateSlide::kSlide, 0}));
    step->slide.bringIn();
    const double t0 = h.time();
    const auto until = [&](double t) { h.advance(static_cast<float>(t0 + t - h.time())); };
    until(0.95);
    EXPECT_FALSE(step->slide.hint->isVisible());
    until(1.05);
    EXPECT_EQ(step->slide.plate->position(), kPlateRest);
    EXPECT_TRUE(step->slide.hint->isVisible());
    until(1.5);
    EXPECT_NEAR(step->slide.hint->positionX(), kHandAt.x + 100, 5);
    until(2.05);  // hidden on its way back
    EXPECT_FALSE(step->slide.hint->isVisible());
    until(2.14);  // shown again, starting the next round
    EXPECT_TRUE(step->slide.hint->isVisible());
    EXPECT_NEAR(step->slide.hint->positionX(), kHandAt.x, 12);
    // Each round takes 1.1 s: 200 out in 1 s, back in 0.1 s.
    until(2.6);
    EXPECT_NEAR(step->slide.hint->positionX(), kHandAt.x + 100, 5);
    step->slide.stopHint();
    EXPECT_FALSE(step->slide.hint->isVisible());
    EXPECT_FALSE(step->slide.hint->hasRunningAction());
}

TEST_F(PlateSlideMove, EachPieceLandsInItsOwnSlotAndTheLastOneClosesTheStep) {
    struct Case {
        const char* what;
        std::vector<Vec2> slots;
        const char* sound;
        float closingDelay;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"left and right halves, in order", {{-75, 0}, {75, 0}}, "sfx/pindah", 1.0f, {0, 1}},
        {"by index whatever the order, silent", {{-75, 0}, {75, 0}}, nullptr, 1.0f, {1, 0}},
        {"the plate's centre, closing sooner", {}, "sfx/pindah", 0.5f, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hides the fixture's harness and step with fresh ones, because landed pieces and the
        // closing count would spill into the next case.
        GameHarness h;
        PlateProbe* step = kitchentest::openProbe<PlateProbe>(h);
        step->slide.plate->setPosition(kPlateRest);
        step->slide.slots = c.slots;
        step->slide.landSound = c.sound;
        step->slide.closingDelay = c.closingDelay;
        h.clearEvents();

        const int first = c.order[0], second = c.order[1];
        // Landing returns true only for the piece that completes the plate. The tag is set at
        // once, while the piece itself needs about half a second to arrive.
        EXPECT_FALSE(step->slide.land(*step, first, step->pieces));
        EXPECT_EQ(step->pieces[first]->tag(), PlateSlide::kOnPlate);
        EXPECT_EQ(step->goNext, 0);
        h.advance(0.45f);
        EXPECT_TRUE(h.soundsPlayed().empty());
        h.advance(0.1f);
        EXPECT_EQ(step->pieces[first]->position(), step->slide.slotOf(first));
        EXPECT_EQ(h.soundsPlayed().size(), c.sound ? 1u : 0u);

        EXPECT_TRUE(step->slide.land(*step, second, step->pieces));
        // The step is marked to go on as soon as the last piece is dropped, but the closing waits
        // for closingDelay, counted from the same moment.
        EXPECT_EQ(step->goNext, 1);
        h.advance(c.closingDelay - 0.05f);
        EXPECT_EQ(step->closings, 0);
        h.advance(0.1f);
        EXPECT_EQ(step->closings, 1);
        for (int i = 0; i < 2; ++i) {
            // Slots go by the piece's index and not by the order of landing: piece 0 ends at (877,
            // 250) and piece 1 at (1027, 250). Without slots both end at the plate's centre.
            const Vec2 slot =
                c.slots.empty() ? kPlateRest : kPlateRest + c.slots[static_cast<std::size_t>(i)];
            EXPECT_EQ(step->pieces[i]->position(), slot) << i;
        }
    }
}

TEST_F(PlateSlideMove, APieceNotOnTheListLandsNothing) {
    // The list holds indices 0 and 1, so 2 and -1 lie just outside it at either end. Such a call
    // must change neither the step nor the pieces.
    EXPECT_FALSE(step->slide.land(*step, 2, step->pieces));
    EXPECT_FALSE(step->slide.land(*step, -1, step->pieces));
    EXPECT_EQ(step->goNext, 0);
    EXPECT_EQ(step->pieces[0]->tag(), -1);
}

TEST_F(PlateSlideMove, ALandingStopsTheHandUnlessTheStepKeepsItForItself) {
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops ? "stopped by the landing" : "left to the step");
        GameHarness h;
        PlateProbe* step = kitchentest::openProbe<PlateProbe>(h);
        step->slide.landingStopsHint = stops;
        step->slide.bringIn();
        // The hand appears when the plate stops after 1 s, so at 1.1 s it is showing and moving
        // and there is something to stop.
        h.advance(1.1f);
        step->slide.land(*step, 0, step->pieces);
        EXPECT_EQ(step->slide.hint->isVisible(), !stops);
        EXPECT_EQ(step->slide.hint->hasRunningAction(), !stops);
    }
}

TEST_F(PlateSlideMove, APieceDroppedWhileThePlateSlidesInLandsWhereThePlateStops) {
    step->slide.slots = {{-75, 0}, {75, 0}};
    step->slide.bringIn();
    h.advance(0.5f);
    // Makes sure the plate is still far from its rest; otherwise a slot worked out from its
    // current position would pass as well.
    ASSERT_GT(step->slide.plate->positionX(), kPlateRest.x + 300) << "still on its way";
    step->slide.land(*step, 1, step->pieces);
    h.advance(1.0f);
    EXPECT_EQ(step->pieces[1]->position(), (Vec2{952 + 75, 250}));
}
