/*
 * Checks the turn hint, a progress ring with an arrow on it that asks the player to turn an item.
 * The probe step adds three hints, and the tests start, stop and pause them while the clock runs.
 * One round lasts a second: the ring fills to 100 percent as the arrow makes a full circle, so a
 * time since the start translates directly into both.
 */
#include <gtest/gtest.h>

#include "scenes/kitchen/TurnHint.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Vec2;
using scenes::TurnHint;
using testsupport::GameHarness;

namespace {

// Three hints side by side, as a step with three items to turn has them.
class HintProbe : public kitchentest::Probe {
public:
    TurnHint hints[3];

protected:
    void buildStep() override {
        const Vec2 at[3] = {{363, 63}, {578, 63}, {788, 63}};
        // Adding order is drawing order, and the first test relies on it: hint k takes children 1
        // + 2k and 2 + 2k.
        for (int k = 0; k < 3; ++k)
            hints[k] = TurnHint::addTo(*this, at[k]);
    }
};

using TurnHintMove = kitchentest::ProbeTest<HintProbe>;

}  // namespace

TEST_F(TurnHintMove, EachHintSitsAtItsPlaceRingFirstAndWaitsHidden) {
    std::vector<engine::Node*> order;
    for (const auto& c : step->children())
        order.push_back(c.get());
    for (int k = 0; k < 3; ++k) {
        const TurnHint& hint = step->hints[k];
        EXPECT_EQ(hint.ring->position(), hint.arrow->position());
        EXPECT_EQ(hint.ring->percentage(), 0);
        EXPECT_FALSE(hint.arrow->isVisible());
        EXPECT_EQ(order[1 + 2 * k], hint.ring);  // after the background
        EXPECT_EQ(order[2 + 2 * k], hint.arrow);
    }
    EXPECT_EQ(step->hints[2].ring->position(), (Vec2{788, 63}));
}

TEST_F(TurnHintMove, SeveralRunAtOnceAndOnlyTheOneAskedForSpeaks) {
    h.clearEvents();
    step->hints[0].start(TurnHint::kCue);
    step->hints[1].start();
    step->hints[2].start();
    // Only the first start was given a cue, so exactly one sound may be in the log.
    EXPECT_EQ(h.soundsPlayed(), std::vector<std::string>{"sfx/menu1_step3.ogg"});
    h.advance(0.5f);
    for (const TurnHint& hint : step->hints) {
        EXPECT_TRUE(hint.isShowing());
        EXPECT_TRUE(hint.arrow->isVisible());
        // Half a round. One frame is 1.7 percent of the ring or 6 degrees of the arrow, which both
        // tolerances cover.
        EXPECT_NEAR(hint.ring->percentage(), 50, 3);
        EXPECT_NEAR(hint.arrow->rotation(), 180, 8);
    }
    h.advance(0.6f);  // a new round: the ring starts over
    // 1.1 s since the start is a tenth into the second round, so about 10.
    EXPECT_LT(step->hints[0].ring->percentage(), 15);

    step->hints[1].stop();
    EXPECT_FALSE(step->hints[1].isShowing());
    EXPECT_FALSE(step->hints[1].arrow->isVisible());
    // Stopping must end the ring's action too, not just hide the hint.
    EXPECT_FALSE(step->hints[1].ring->hasRunningAction());
    EXPECT_TRUE(step->hints[0].isShowing());
}

TEST_F(TurnHintMove, APausedHintComesBackWithItsRingStillFilling) {
    step->hints[0].start();
    h.advance(0.3f);
    step->hints[0].pauseFor(2.0f);
    EXPECT_FALSE(step->hints[0].isShowing());
    EXPECT_FALSE(step->hints[0].arrow->isVisible());
    // The pause runs from 0.3 s to 2.3 s; the checks at 2.2 s and 2.35 s lie on either side of its
    // end.
    h.advance(1.9f);
    EXPECT_FALSE(step->hints[0].isShowing());
    h.advance(0.15f);
    EXPECT_TRUE(step->hints[0].isShowing());
    EXPECT_TRUE(step->hints[0].arrow->isVisible());
    // The ring kept its round going: 2.35 s after the start it is a third of the way.
    EXPECT_NEAR(step->hints[0].ring->percentage(), 35, 4);
}
