/*
 * Runs the corn grilling step at two window heights, from the first stroke of butter to the
 * plating scene. A pass means brushing until the side is covered and then turning both cobs. Two
 * passes with butter lead to stage 3, where the sauce comes in, and two with sauce to stage 4,
 * where the cobs go to the plate. Coverage, turns and stage live in the step and build up from
 * pass to pass, so the passes must be complete and in order.
 */
#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/TurnOver.h"
#include "scenes/recipes/9/SceneMenu9SpicyCornBBQStep2.h"
#include "tests/scenes/corn/CornTestSupport.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using Step = SceneMenu9SpicyCornBBQStep2;
using testsupport::GameHarness;

namespace {

using corntest::ScreenCase;

// The corn grill on a screen of the given height, the butter in place.
class CornGrilling : public ::testing::TestWithParam<ScreenCase> {
protected:
    CornGrilling() : h(1136, GetParam().windowHeight) { h.advance(1.1f); }

    sausagetest::StandIn plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);
    float oy = GetParam().offsetY;

    engine::Sprite* brush() const { return step->stage == 3 ? step->sauceBrush : step->butterBrush; }
    void brushPass() { sausagetest::brushPass(h, *step); }
    // The tap goes to the cob's fixed spot, which stays valid whichever of its two sides is
    // showing.
    void turn(int c) {
        h.tap(step->cornPos[static_cast<std::size_t>(c)]);
        h.advance(scenes::TurnOver::kSeconds + 0.05f);
    }
    // Both cobs must be turned before the step moves on. The 1.8 s afterwards leaves time for what
    // follows the second turn, including the change from butter to sauce.
    void brushAndTurn() {
        brushPass();
        turn(0);
        turn(1);
        h.advance(1.8f);
    }
};

}  // namespace

TEST_P(CornGrilling, EveryElementMovesUpWithOffsetY) {
    // The step keeps its offset as an integer, so the expected float is converted first; 64.0
    // becomes 64 without loss.
    EXPECT_EQ(step->offsetY, static_cast<int>(oy));
    EXPECT_EQ(step->background->position(), (Vec2{568, 320 + oy}));
    EXPECT_EQ(step->grillBase->position(), (Vec2{474, 326 + oy}));
    EXPECT_EQ(step->coals->position(), (Vec2{327, 204 + oy}));
    EXPECT_EQ(step->grillTop->position(), (Vec2{327, 204 + oy}));
    EXPECT_EQ(step->plate->position(), (Vec2{953 + 850, 264 + oy}));
    const Vec2 cobs[2] = {{244, 220 + oy}, {484, 220 + oy}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(step->cornPos[i], cobs[i]);
        EXPECT_EQ(step->sideA[i]->position(), cobs[i]);
        EXPECT_EQ(step->sideB[i]->position(), cobs[i]);
        EXPECT_EQ(step->sideB[i]->opacity(), 100);
        EXPECT_FALSE(step->sideB[i]->isVisible());
        // The layers sit 10 above their cob, so for the first one at x = 244 they are at y = 230
        // plus the offset.
        EXPECT_EQ(step->butterLayer[i]->position(), (cobs[i] + Vec2{0, 10}));
        EXPECT_EQ(step->sauceLayer[i]->position(), (cobs[i] + Vec2{0, 10}));
        EXPECT_FALSE(step->sauceLayer[i]->isVisible());
    }
    // Butter and sauce alternate cob by cob inside one clip, which puts each cob's sauce over its
    // own butter.
    const std::vector<engine::Node*> clipOrder = {step->butterLayer[0], step->sauceLayer[0],
                                                  step->butterLayer[1], step->sauceLayer[1]};
    std::vector<engine::Node*> inClip;
    for (const auto& c : step->sauceClip->children())
        inClip.push_back(c.get());
    EXPECT_EQ(inClip, clipOrder);
    EXPECT_EQ(step->turnHintRing->position(), (Vec2{340, 98 + oy}));
    EXPECT_EQ(step->plateHint->position(), (Vec2{652, 246 + oy}));
    EXPECT_EQ(step->butterBowl->position(), (Vec2{960, 324 + oy}));
    EXPECT_EQ(GameHarness::centreOf(*step->butter), (Vec2{963, 333 + oy}));
    EXPECT_EQ(GameHarness::centreOf(*step->butterBowlFront), (Vec2{960, 298 + oy}));
    EXPECT_EQ(step->butterBrush->position(), (Vec2{1024, 402 + oy}));
    EXPECT_EQ(step->sauceBowl->position(), (Vec2{981 + 850, 180 + oy}));
    EXPECT_EQ(GameHarness::centreOf(*step->sauce), (Vec2{981 + 850, 187 + oy}));
    EXPECT_EQ(GameHarness::centreOf(*step->sauceBowlFront), (Vec2{981 + 850, 155 + oy}));
    EXPECT_EQ(step->sauceBrush->position(), (Vec2{1040 + 850, 257 + oy}));

    // The grid stays put: a still finger at (300, 250) marks grid point (332, 267) on
    // any screen.
    h.down(step->butterBrush->position());
    h.move({300, 250});
    EXPECT_TRUE(step->coverGrid.isMarked(4 * 25 + 7));
    h.up({300, 250});
}

TEST_P(CornGrilling, DabsAreSmallCobsAndTheButterStaysUnderTheSauce) {
    h.down(step->butterBrush->position());
    h.move({300, 250});
    const auto& dab = static_cast<const engine::Sprite&>(*step->strokeLayer->children().back());
    EXPECT_EQ(dab.texture(), step->sideA[0]->texture());
    EXPECT_FLOAT_EQ(dab.scale(), 0.25f);
    // As with the chicken, the dab lies 50 left of the finger and 75 below it, without offsetY.
    EXPECT_EQ(dab.position(), (Vec2{250, 175}));
    h.up({300, 250});

    // One pass for each side of the cobs. Only after the second does the stage become 3 and the
    // sauce phase begin.
    brushAndTurn();
    brushAndTurn();  // the butter is done; the sauce comes in
    ASSERT_EQ(step->stage, 3);
    ASSERT_TRUE(step->saucePhase);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(step->butterLayer[i]->isVisible()) << i;
        // A scale of 1 shows that the layers have come out of the turns at full width, neither
        // squeezed nor mirrored. The butter must stay visible too, as the sauce goes on over it.
        EXPECT_FLOAT_EQ(step->butterLayer[i]->scaleX(), 1.0f) << i;
        EXPECT_TRUE(step->sauceLayer[i]->isVisible()) << i;
        EXPECT_FLOAT_EQ(step->sauceLayer[i]->scaleX(), 1.0f) << i;
    }
    h.down(step->sauceBrush->position());
    h.move({320, 260});
    const auto& sauceDab = static_cast<const engine::Sprite&>(*step->strokeLayer->children().back());
    EXPECT_EQ(sauceDab.texture(), step->sideA[0]->texture());
    EXPECT_FLOAT_EQ(sauceDab.scale(), 0.25f);
    h.up({320, 260});
    brushAndTurn();
    EXPECT_EQ(step->sideB[0]->opacity(), 200);  // darkened like the sausage's
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(step->butterLayer[i]->isVisible()) << i;
        EXPECT_TRUE(step->sauceLayer[i]->isVisible()) << i;
    }
}

TEST_P(CornGrilling, ATurnSoundsAsItEndsAndThePlateTakesTheCobsSilently) {
    brushPass();
    // Clears the sounds of the brushing, so that the first one found afterwards can only come from
    // the turn.
    h.clearEvents();
    const double tapped = h.time();
    h.tap(step->cornPos[0]);
    // Runs until the first sound, at most 2 s, so the clock stops at the moment it is played. That
    // lets the next checks measure its delay from the tap, and see that touches are accepted again
    // by then.
    h.runUntil([&] { return !h.soundsPlayed().empty(); }, 2.0f);
    ASSERT_EQ(h.soundsPlayed(), std::vector<std::string>{"sfx/pindah.ogg"});
    EXPECT_NEAR(h.eventsOf("sfx")[0]["t"].get<double>() - tapped, scenes::TurnOver::kSeconds, 0.05);
    EXPECT_FALSE(step->frozen);
    turn(1);
    h.advance(1.8f);
    // With the pass finished above, these three make four: two with butter and two with sauce.
    for (int pass = 0; pass < 3; ++pass)
        brushAndTurn();
    ASSERT_EQ(step->stage, 4);
    h.advance(1.1f);
    EXPECT_EQ(step->plate->position(), (Vec2{953, 264 + oy}));

    h.clearEvents();
    h.drag(step->sideB[0]->position(), {700, 500 + oy}, 0.3f);  // off the plate: straight back
    EXPECT_EQ(step->sideB[0]->position(), step->cornPos[0]);
    // Cob 1 is plated first and still takes the right-hand place, so the places do not follow the
    // order of arrival. They are 75 to either side of the plate's centre: 953 - 75 = 878 and 953 +
    // 75 = 1028.
    h.drag(step->sideB[1]->position(), {1000, 264 + oy}, 0.3f);
    h.drag(step->sideB[0]->position(), {900, 264 + oy}, 0.3f);
    EXPECT_EQ(step->goNext, 1);
    h.advance(0.55f);
    EXPECT_EQ(step->sideB[0]->position(), (Vec2{878, 264 + oy}));
    EXPECT_EQ(step->sideB[1]->position(), (Vec2{1028, 264 + oy}));
    // Covers the drag that missed as well as the two that reached the plate, since the events were
    // cleared before all three.
    EXPECT_TRUE(h.soundsPlayed().empty());
    // The step is marked as finished at the second drop, but the scene opens later, after the cobs
    // have slid into place.
    h.advance(0.5f);
    EXPECT_EQ(CustomVar::callerScene, 9);
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"StandIn:SceneMenu3TenderloinSteakBBQSauceStep4"}));
}

INSTANTIATE_TEST_SUITE_P(Screens, CornGrilling, ::testing::Values(ScreenCase{640, 0}, ScreenCase{768, 64}));
