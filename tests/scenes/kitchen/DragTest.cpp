#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "scenes/kitchen/Drag.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Vec2;
using kitchentest::box;
using scenes::Drag;
using scenes::MissReturn;
using testsupport::GameHarness;

namespace {

constexpr Vec2 kFirstAt{200, 200}, kSecondAt{400, 200}, kPlateAt{900, 300};
constexpr Vec2 kOffPlate{600, 500};

// Two items and a plate; the touch handlers are the drag move's own three calls.
class DragProbe : public kitchentest::Probe {
public:
    bool onTouchBegan(const engine::Touch& t) override {
        drag.pickUp(t.location, [this](std::size_t i) { return i != blocked; });
        return true;
    }
    void onTouchMoved(const engine::Touch& t) override { drag.follow(t.location); }
    void onTouchEnded(const engine::Touch&) override {
        if (const Drag::Index i = drag.dropOn(*plate)) landed.push_back(*i);
    }

    engine::Node* items[2]{};
    engine::Node* plate = nullptr;
    Drag drag;
    Drag::Index blocked;
    std::vector<std::size_t> landed;

protected:
    void buildStep() override {
        items[0] = addChild(box(kFirstAt, {100, 100}));
        items[1] = addChild(box(kSecondAt, {100, 100}));
        plate = addChild(box(kPlateAt, {200, 100}));
        drag.setItems({items[0], items[1]});
    }
};

using DragMove = kitchentest::ProbeTest<DragProbe>;

}  // namespace

TEST_F(DragMove, PickUpNeedsTheTouchInsideTheBoxNoRunningActionAndTheStepsConsent) {
    struct Case {
        const char* what;
        Vec2 touch;
        bool firstBusy;
        Drag::Index blocked;
        Drag::Index expected;
    };
    constexpr auto none = std::nullopt;
    const Case cases[] = {
        {"inside the first", {230, 170}, false, none, 0},
        {"on the box's edge", {250, 250}, false, none, 0},
        {"just outside", {251, 200}, false, none, none},
        {"inside the second", {400, 200}, false, none, 1},
        {"the first is moving", {200, 200}, true, none, none},
        {"the step refuses the first", {200, 200}, false, 0, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        step->items[0]->stopAllActions();
        if (c.firstBusy) step->items[0]->runAction(engine::delay(10));
        step->blocked = c.blocked;
        h.step();
        EXPECT_EQ(step->drag.pickUp(c.touch, [&](std::size_t i) { return i != c.blocked; }), c.expected);
        EXPECT_EQ(step->drag.heldIndex(), c.expected);
        step->drag.release();
    }
}

TEST_F(DragMove, TheHeldItemFollowsTheFingerAndLandsWhenBoxesIntersect) {
    // The item's right edge touches the plate's left edge (x 800).
    h.drag({200, 200}, {750, 300}, 0.3f);
    EXPECT_EQ(step->landed, std::vector<std::size_t>{0});
    EXPECT_EQ(step->items[0]->position(), (Vec2{750, 300}));  // the landing is the caller's
    EXPECT_FALSE(step->drag.holding());
    EXPECT_EQ(step->items[1]->position(), kSecondAt);
}

TEST_F(DragMove, ATouchThatBeganOnNothingMovesAndDropsNothing) {
    // Begins off every item, sweeps over both and ends on the plate.
    h.drag(std::vector<Vec2>{{600, 600}, {200, 200}, {400, 200}, kPlateAt}, 0.5f);
    EXPECT_EQ(step->items[0]->position(), kFirstAt);
    EXPECT_EQ(step->items[1]->position(), kSecondAt);
    EXPECT_TRUE(step->landed.empty());
    EXPECT_FALSE(step->items[0]->hasRunningAction());
    EXPECT_FALSE(step->drag.release());
    EXPECT_FALSE(step->drag.dropOn(*step->plate));
    step->drag.sendBack(5);  // no such item: nothing happens
    h.advance(0.5f);
    EXPECT_EQ(step->items[0]->position(), kFirstAt);
    EXPECT_EQ(step->items[1]->position(), kSecondAt);
    EXPECT_FALSE(step->items[0]->hasRunningAction());
    EXPECT_FALSE(step->items[1]->hasRunningAction());
}

TEST_F(DragMove, AMissGoesWhereTheMissReturnSays) {
    struct Case {
        const char* what;
        MissReturn miss;
        Vec2 halfway;  // where the second item is 0.25 s after the miss
        Vec2 after;    // and 0.6 s after it
    };
    // Halfway from (600, 500) to (400, 200) is (500, 350), where a 0.5 s glide should be after
    // 0.25 s.
    const Vec2 mid = (kOffPlate + kSecondAt) * 0.5f;
    const Case cases[] = {
        {"at once", MissReturn::atOnce(), kSecondAt, kSecondAt},
        {"glides back in 0.5 s", MissReturn::glide(0.5f), mid, kSecondAt},
        {"jumps to its spot", MissReturn::toSpot({{10, 10}, {20, 20}}), {20, 20}, {20, 20}},
        {"one spot for all", MissReturn::toSpot({{10, 10}}), {10, 10}, {10, 10}},
        {"glides to its spot", MissReturn::toSpot({{10, 10}, kSecondAt}, 0.5f), mid, kSecondAt},
        {"stays", MissReturn::stay(), kOffPlate, kOffPlate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The "stays" case and both jump cases leave the item away from its start, so each round
        // puts it back by hand, and stops any glide first so that it can't move the item again.
        step->items[1]->stopAllActions();
        step->items[1]->setPosition(kSecondAt);
        // The dragged item has index 1, so a list of two spots sends it to the second; a list of
        // one serves every index.
        step->drag.setMissReturn(c.miss);
        h.drag(kSecondAt, kOffPlate, 0.2f);
        EXPECT_TRUE(step->landed.empty());
        h.advance(0.25f);
        // The glide covers 300 in height in 0.5 s, about 10 per frame at 60 frames per second, so
        // 15 allows for one frame's difference.
        EXPECT_NEAR(step->items[1]->positionX(), c.halfway.x, 15.0f);
        EXPECT_NEAR(step->items[1]->positionY(), c.halfway.y, 15.0f);
        // Makes 0.6 s in all, past the end of the 0.5 s glides, hence the much tighter tolerance.
        h.advance(0.35f);
        EXPECT_NEAR(step->items[1]->positionX(), c.after.x, 0.01f);
        EXPECT_NEAR(step->items[1]->positionY(), c.after.y, 0.01f);
        EXPECT_EQ(step->items[0]->position(), kFirstAt);
    }
}

TEST(DragMoveSpaces, AnItemInsideAMovedParentIsPickedAndCarriedInScreenSpace) {
    auto tray = box({300, 100}, {0, 0});
    tray->setScale(2);
    auto item = box({50, 50}, {40, 40});  // on screen: centre (400, 200), 80 x 80
    engine::Node* piece = tray->addChild(item);
    auto plate = box({700, 200}, {100, 100});
    Drag drag;
    drag.setItems({piece});
    // On screen the item covers x 360 to 440 and y 160 to 240, so this point is inside. Compared
    // with its unscaled local box it would be far outside.
    EXPECT_EQ(drag.pickUp({370, 230}), 0);
    drag.follow({640, 200});
    // (20, 20) is the middle of the 40 x 40 item in its own space, so this asks where its centre
    // is on screen.
    EXPECT_EQ(piece->convertToWorldSpace({20, 20}), (Vec2{640, 200}));
    EXPECT_TRUE(Drag::lands(*piece, *plate));  // screen box reaches x 680; the plate starts at 650
    EXPECT_EQ(drag.dropOn(*plate), 0);
}

TEST(DragMoveHitTest, AnItemHeldByItsPartsIsPickedOnAPartNotOnItsOwnBox) {
    // A thin stick with one piece on it, the piece well outside the stick's own box.
    auto stick = box({200, 200}, {10, 100});
    engine::Node* piece = stick->addChild(box({5, 120}, {60, 40}));
    Drag drag;
    drag.setItems({stick.get()});
    drag.setHitTest([&](std::size_t, Vec2 touch) {
        return piece->boundingBox().containsPoint(stick->convertToNodeSpace(touch));
    });
    EXPECT_FALSE(drag.pickUp({200, 200})) << "the bare stick";
    EXPECT_EQ(drag.pickUp({225, 270}), 0) << "on the piece (screen 170..230 x 250..290)";
    drag.follow({400, 300});
    EXPECT_EQ(stick->position(), (Vec2{400, 300}));
    // Still never an item that is moving.
    drag.release();
    stick->runAction(engine::moveBy(1.0f, {10, 0}));
    EXPECT_FALSE(drag.pickUp({425, 370}));
}
