/*
 * Checks that several nodes picked up as one group keep their arrangement while dragged, go back
 * together after a miss and slide together after a hit. The probe scene splits the work: the drag
 * decides whether the plate was touched and remembers where it began, while the group moves all
 * three nodes. Touches sent through the harness reach the probe's handlers, and the tests then
 * read the node positions. Both helpers are released at the end of a touch, yet their start point
 * and arrangement are still read afterwards.
 */
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "scenes/kitchen/CarriedGroup.h"
#include "scenes/kitchen/Drag.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Vec2;
using kitchentest::box;
using scenes::CarriedGroup;
using testsupport::GameHarness;

namespace {

constexpr Vec2 kPlateAt{900, 150}, kPanAt{250, 150};
const Vec2 kLeafAt[2] = {{870, 170}, {940, 130}};

// A plate carrying two leaves to a pan: the plate is dragged, the leaves ride on it; on a
// hit each leaf slides into the pan in the same arrangement, centred 75 above it.
class CarryProbe : public CookingStepScene {
public:
    CarryProbe() : CookingStepScene(kitchentest::kProbeRow) {}
    bool onTouchBegan(const engine::Touch& t) override {
        // Index 0 is the plate, the drag's single item. The group's list also starts with it, and
        // the 0 makes it the reference that the leaves' offsets are measured from.
        if (drag.pickUp(t.location) == 0) group.pickUp({plate, leaves[0], leaves[1]}, 0);
        return true;
    }
    void onTouchMoved(const engine::Touch& t) override { group.follow(t.location); }
    void onTouchEnded(const engine::Touch&) override {
        if (!group.holding()) return;
        group.release();
        drag.release();
        if (!scenes::Drag::lands(*plate, *pan)) {
            // Placing the reference at its old centre restores the leaves too, because their
            // offsets are added to it.
            group.placeAt(drag.dragStart());
            return;
        }
        // Starts at 1 to skip the plate, which stays where it was dropped while the leaves leave
        // it.
        for (std::size_t i = 1; i < group.nodes().size(); ++i)
            group.nodes()[i]->runAction(
                engine::moveTo(0.5f, group.arrangedAt(i, pan->position() + Vec2{0, 75})));
    }

    engine::Node* plate = nullptr;
    engine::Node* leaves[2]{};
    engine::Node* pan = nullptr;
    scenes::Drag drag;
    CarriedGroup group;

protected:
    void buildStep() override {
        pan = addChild(box(kPanAt, {300, 200}));
        plate = addChild(box(kPlateAt, {200, 120}));
        leaves[0] = addChild(box(kLeafAt[0], {40, 30}));
        leaves[1] = addChild(box(kLeafAt[1], {40, 30}));
        drag.setItems({plate});
    }
};

class CarriedGroupMove : public ::testing::Test {
protected:
    GameHarness h;
    CarryProbe* step = kitchentest::openProbe<CarryProbe>(h);
};

}  // namespace

TEST_F(CarriedGroupMove, ThePiecesKeepTheirOffsetsWhileCarriedAndComeBackTogetherAfterAMiss) {
    h.down(kPlateAt + Vec2{30, 20});  // off the plate's centre: the centre jumps to the finger
    for (Vec2 p : {Vec2{700, 400}, Vec2{650, 420}}) {
        h.move(p);
        EXPECT_EQ(step->plate->position(), p);
        // Leaf 0 starts 30 left of and 20 above the plate, so with the finger at (700, 400) it
        // must be at (670, 420).
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(step->leaves[i]->position(), p + (kLeafAt[i] - kPlateAt)) << i;
    }
    h.up({650, 420});
    EXPECT_EQ(step->plate->position(), kPlateAt);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(step->leaves[i]->position(), kLeafAt[i]) << i;
}

TEST_F(CarriedGroupMove, OnAHitEachPieceSlidesToTheTargetInTheSameArrangement) {
    h.drag(kPlateAt, kPanAt + Vec2{100, 50}, 0.2f);
    // Just longer than the 0.5 s slide, so the leaves are at rest when compared.
    h.advance(0.55f);
    const Vec2 centre = kPanAt + Vec2{0, 75};
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(step->leaves[i]->position(), centre + (kLeafAt[i] - kPlateAt)) << i;
}

TEST_F(CarriedGroupMove, ATouchThatHoldsNothingMovesNothing) {
    h.down({500, 500});
    h.move({600, 300});
    h.up({600, 300});
    EXPECT_EQ(step->plate->position(), kPlateAt);
    EXPECT_EQ(step->leaves[0]->position(), kLeafAt[0]);
    CarriedGroup empty;
    empty.pickUp({step->plate}, 3);  // a reference past the list takes nothing
    EXPECT_FALSE(empty.holding());
    empty.follow({0, 0});
    EXPECT_EQ(step->plate->position(), kPlateAt);
}
