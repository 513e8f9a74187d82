/*
 * Drives a pot lid with simulated touches and checks where it ends up and how often it closes the
 * pot. The probe scene hands each touch straight to the lid and adds the result of every drop to a
 * counter. The harness advances game time, so a glide is checked once while it runs and once after
 * its end.
 */
#include <gtest/gtest.h>

#include "scenes/kitchen/Lid.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Vec2;
using kitchentest::box;
using scenes::DraggedLid;
using testsupport::GameHarness;

namespace {

constexpr Vec2 kPotAt{260, 220}, kClosedAt{262, 283}, kLidHome{262, 283};
constexpr Vec2 kBeside = kLidHome + Vec2{600, -100};

// A pot and its lid, which waits beside the pot; the touch handlers are the lid's own.
class LidProbe : public CookingStepScene {
public:
    LidProbe() : CookingStepScene(kitchentest::kProbeRow) {}
    // Returns true even when the lid was not taken, so the moves and the release of that touch
    // still reach the lid and have to leave it where it is.
    bool onTouchBegan(const engine::Touch& t) override {
        lid.pickUp(t.location);
        return true;
    }
    void onTouchMoved(const engine::Touch& t) override { lid.follow(t.location); }
    void onTouchEnded(const engine::Touch&) override { closed += lid.drop(*pot); }

    engine::Node* pot = nullptr;
    DraggedLid lid;
    int closed = 0;

protected:
    void buildStep() override {
        pot = addChild(box(kPotAt, {300, 200}));
        lid.setLid(addChild(box(kLidHome, {200, 60})), kClosedAt);
    }
};

class LidMove : public ::testing::Test {
protected:
    GameHarness h;
    LidProbe* step = kitchentest::openProbe<LidProbe>(h);
    engine::Node& lid() { return *step->lid.lid(); }
};

}  // namespace

TEST_F(LidMove, ParkedItComesInAndWaitsBesideThePot) {
    step->lid.park(1100);
    EXPECT_EQ(lid().position(), (kLidHome + Vec2{1100, 0}));
    // The offset counts from the parked place: 262 + 1100 - 500 = 862 and 283 - 100 = 183, which
    // is kBeside.
    step->lid.bringBeside({-500, -100}, 1.0f);
    h.advance(0.5f);
    EXPECT_TRUE(lid().hasRunningAction());
    EXPECT_FALSE(step->lid.pickUp(lid().position())) << "a lid on its way cannot be taken";
    h.advance(0.55f);
    EXPECT_EQ(lid().position(), kBeside);
}

TEST_F(LidMove, ALidLetGoBesideThePotStaysThereAndCanBeTakenAgain) {
    lid().setPosition(kBeside);
    const Vec2 letGo{700, 520};
    h.drag(kBeside, letGo, 0.3f);
    EXPECT_EQ(step->closed, 0);
    EXPECT_EQ(lid().position(), letGo);
    h.advance(0.6f);
    EXPECT_EQ(lid().position(), letGo) << "no glide back";
    EXPECT_NE(lid().tag(), scenes::Lid::kOn);

    // The release point (300, 280) lies inside the pot's box, x 110 to 410 and y 120 to 320; (700,
    // 520) above did not.
    h.drag(letGo, kPotAt + Vec2{40, 60}, 0.3f);
    EXPECT_EQ(step->closed, 1);
    EXPECT_TRUE(step->lid.isOn());
    h.advance(0.25f);
    EXPECT_TRUE(lid().hasRunningAction());
    h.advance(0.3f);
    EXPECT_EQ(lid().position(), kClosedAt);
}

TEST_F(LidMove, ALidOnThePotCannotBeTakenOffAndATouchOnNothingMovesNothing) {
    lid().setPosition(kBeside);
    // The path crosses the lid on its way to the pot, but it starts on nothing, and the start
    // decides what is taken.
    h.drag(std::vector<Vec2>{{1000, 600}, kBeside, kPotAt}, 0.3f);
    EXPECT_EQ(lid().position(), kBeside);
    EXPECT_EQ(step->closed, 0);

    h.drag(kBeside, kPotAt, 0.3f);
    h.advance(0.6f);
    ASSERT_TRUE(step->lid.isOn());
    h.drag(kClosedAt, {800, 500}, 0.3f);
    EXPECT_EQ(lid().position(), kClosedAt);
    EXPECT_EQ(step->closed, 1);
}
