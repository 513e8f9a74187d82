#include <gtest/gtest.h>

#include <algorithm>

#include "engine/action/Actions.h"
#include "scenes/kitchen/ContainerDrop.h"
#include "scenes/kitchen/Drag.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Vec2;
using kitchentest::box;
using scenes::ContainerDrop;
using scenes::DropOrder;
using testsupport::GameHarness;

namespace {

constexpr Vec2 kBowlAt{300, 200};
const std::vector<Vec2> kSpots = {{260, 180}, {340, 200}, {300, 240}};

// Three slices and a bowl in two halves. A hit lands on the next spot in drop order,
// lifted over the rim first and turning 20 degrees per slice index as it falls; a miss
// jumps back and the front is re-sorted over the slice again.
class BowlProbe : public CookingStepScene {
public:
    BowlProbe() : CookingStepScene(kitchentest::kProbeRow) {}
    bool onTouchBegan(const engine::Touch& t) override {
        drag.pickUp(t.location, [this](std::size_t i) { return slices[i]->tag() != 100; });
        if (engine::Node* n = drag.held()) n->setLocalZOrder(1);
        return true;
    }
    void onTouchMoved(const engine::Touch& t) override { drag.follow(t.location); }
    void onTouchEnded(const engine::Touch&) override {
        engine::Node* slice = drag.held();
        const scenes::Drag::Index dropped = drag.dropOn(*back);
        if (slice) slice->setLocalZOrder(0);
        if (!dropped) {
            if (slice) ContainerDrop::bringFrontOver(*front);
            return;
        }
        const std::size_t i = *dropped;
        slice->setTag(100);
        slice->runAction(ContainerDrop::dropOnto(order.next(), lift, 150, front,
                                                 20.0f * static_cast<float>(i),
                                                 {engine::call([this, i] { landed.push_back(i); })}));
    }

    engine::Node* back = nullptr;
    engine::Node* front = nullptr;
    engine::Node* slices[3]{};
    scenes::Drag drag;
    DropOrder order{kSpots};
    float lift = 150;
    std::vector<std::size_t> landed;

protected:
    void buildStep() override {
        back = addChild(box(kBowlAt, {300, 200}));
        for (int i = 0; i < 3; ++i)
            slices[i] = addChild(box({800.0f + 80 * static_cast<float>(i), 300}, {50, 50}));
        front = addChild(box(kBowlAt + Vec2{0, -40}, {300, 100}));
        drag.setItems({slices[0], slices[1], slices[2]});
    }
};

class ContainerDropMove : public ::testing::Test {
protected:
    GameHarness h;
    BowlProbe* step = kitchentest::openProbe<BowlProbe>(h);

    // Place of a node in the child list; a node that isn't there gives the list's size.
    std::ptrdiff_t drawIndex(const engine::Node* n) const {
        const auto& kids = step->children();
        return std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return c.get() == n; }) -
               kids.begin();
    }
};

}  // namespace

TEST_F(ContainerDropMove, ADroppedSliceComesOverTheRimThenFallsInBehindTheFront) {
    struct Case {
        const char* what;
        float lift;
    };
    for (const Case c : {Case{"lifted 150, falling 150: lands on its spot", 150},
                         Case{"lifted 50, falling 150: lands 100 below it", 50}}) {
        GameHarness fresh;
        BowlProbe* probe = kitchentest::openProbe<BowlProbe>(fresh);
        probe->lift = c.lift;
        engine::Node* slice = probe->slices[2];
        fresh.drag(slice->position(), kBowlAt, 0.2f);
        const auto& kids = probe->children();
        const auto at = [&](const engine::Node* n) {
            return std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == n; }) -
                   kids.begin();
        };
        EXPECT_GT(at(slice), at(probe->front)) << c.what << ": in front while it comes over";
        fresh.advance(ContainerDrop::kOverSeconds - 0.04f);
        EXPECT_NEAR(slice->positionY(), kSpots[0].y + c.lift, 12.0f) << c.what << ": over the rim";
        fresh.advance(ContainerDrop::kFallSeconds + 0.04f);
        EXPECT_EQ(slice->position(), (kSpots[0] + Vec2{0, c.lift - 150})) << c.what;
        EXPECT_FLOAT_EQ(slice->rotation(), 40) << c.what << ": 20 degrees per index";
        EXPECT_EQ(probe->landed, std::vector<std::size_t>{2}) << c.what;
        EXPECT_LT(at(slice), at(probe->front)) << c.what << ": inside the bowl";
    }
}

TEST_F(ContainerDropMove, SpotsGoInDropOrderAndMissesTakeNone) {
    h.drag(step->slices[1]->position(), {700, 600}, 0.2f);  // a miss
    EXPECT_EQ(step->slices[1]->position(), (Vec2{880, 300}));
    EXPECT_GT(drawIndex(step->front), drawIndex(step->slices[1])) << "the front re-sorted over it";
    EXPECT_EQ(step->order.count(), 0);
    for (int i : {1, 2, 0}) {
        h.drag(step->slices[i]->position(), kBowlAt, 0.2f);
        h.advance(1.05f);
    }
    EXPECT_EQ(step->landed, (std::vector<std::size_t>{1, 2, 0}));
    EXPECT_EQ(step->slices[1]->position(), kSpots[0]);
    EXPECT_EQ(step->slices[2]->position(), kSpots[1]);
    EXPECT_EQ(step->slices[0]->position(), kSpots[2]);
    EXPECT_TRUE(step->order.full());
}

TEST(DropOrder, PastTheLastSpotItGivesTheLastAgainWithoutCounting) {
    DropOrder order({{1, 1}, {2, 2}});
    EXPECT_EQ(order.next(), (Vec2{1, 1}));
    EXPECT_EQ(order.next(), (Vec2{2, 2}));
    EXPECT_EQ(order.next(), (Vec2{2, 2}));
    EXPECT_EQ(order.count(), 2);
    order.reset();
    EXPECT_EQ(order.next(), (Vec2{1, 1}));
    EXPECT_EQ(DropOrder{}.size(), 0u);
    DropOrder none;
    // With no spots there is no last one to repeat, so a default Vec2 comes back.
    EXPECT_EQ(none.next(), (Vec2{}));
}
