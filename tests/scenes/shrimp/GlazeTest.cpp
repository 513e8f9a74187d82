/*
 * Plays the glaze step in both window heights, by drags into the pan and once by the automatic
 * player. Phase 1 takes four ingredients, and toPhase2 drops them all and waits until the step
 * accepts touches again, which the phase 2 tests need before their first drag. Several tests pin
 * down what happens when two drops come close together and share one sound handle or one pending
 * cue.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runner/autoplay/Solver.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep1.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using testsupport::GameHarness;
using Step = SceneMenu6ShripBBQwithBlackPaperStep1;

namespace {

class ShrimpGlaze : public ::testing::TestWithParam<int> {
protected:
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu6ShripBBQwithBlackPaperStep2">();
    GameHarness h{1136, GetParam()};
    Step* step = sausagetest::open<Step>(h);

    float oy() const { return static_cast<float>(step->offsetY); }
    // The start point is read at the call, so the item must have finished sliding in or flying
    // back.
    void dropInPan(engine::Node* item) { h.drag(item->position(), step->pan->position(), 0.2f); }
    int played(const std::string& name) const {
        const auto s = h.soundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), name));
    }
    // Returns void because ASSERT_TRUE needs that. A failure leaves this helper only, and the
    // calling test runs on.
    void toPhase2() {
        h.advance(1.1f);
        for (engine::Node* n : std::initializer_list<engine::Node*>{step->tomatoBowl, step->honeySpoon,
                                                                    step->butterTub, step->bbqSauce})
            dropInPan(n);
        // The phase number alone is not enough: while the step is frozen it would not take the
        // next drag.
        ASSERT_TRUE(h.runUntil([&] { return step->phase == 2 && !step->frozen; }, 8.0f));
    }
};

}  // namespace

TEST_P(ShrimpGlaze, TheSolverMakesTheGlazeAndGoesOnToTheMarinade) {
    runner::AutoPlayer player(h.director());
    ASSERT_TRUE(h.runUntil(
        [&] {
            // The player acts once before each frame, so it has to run inside the polled
            // condition.
            player.beforeFrame();
            return player.currentScene().starts_with("StandIn:");
        },
        60.0f));
    EXPECT_EQ(h.scenesOpened().back(), "StandIn:SceneMenu6ShripBBQwithBlackPaperStep2");
    EXPECT_EQ(step->stirAlpha, 49);
    EXPECT_EQ(step->butterLayer->opacity(), 0);
    EXPECT_EQ(step->tomatoLayer->opacity(), 49) << "left at the last counted opacity";
    EXPECT_EQ(played("sfx/menu6_step2.ogg"), 1);
}

TEST_P(ShrimpGlaze, OverlappingTubPoursStopOnlyTheNewerSound) {
    h.advance(1.1f);
    dropInPan(step->butterTub);
    dropInPan(step->tomatoBowl);
    h.advance(1.2f);
    const auto pours = h.eventsOf("sfx");
    std::vector<long long> handles;
    for (const auto& e : pours)
        if (e["name"] == "sfx/tuang_air.ogg") handles.push_back(e["handle"]);
    ASSERT_EQ(handles.size(), 2u);
    // There is one field for the handle, so the second pour overwrites the first one's. The first
    // stop uses it up and sets it to -1, which leaves the second stop without a handle.
    EXPECT_EQ(step->pourSoundId, handles[1]);
    h.advance(1.0f);
    const auto stops = h.eventsOf("sfx_stop");
    ASSERT_EQ(stops.size(), 1u) << "the second stop finds nothing to stop";
    EXPECT_EQ(stops[0]["handle"], handles[1]);
    EXPECT_EQ(step->pourSoundId, -1);
    EXPECT_FLOAT_EQ(step->butterLayer->scale(), 1.0f);
}

TEST_P(ShrimpGlaze, AMissGoesBackAboveTheOthersAndTheLeavesKeepTheirPlacesOnThePlate) {
    toPhase2();
    const Vec2 home = step->salt->position();
    h.drag(home, {650, 560 + oy()}, 0.2f);
    EXPECT_EQ(step->salt->position(), home);
    EXPECT_TRUE(step->saltShadow->isVisible());
    // The missed item keeps a raised order after its return, so it is drawn above its neighbours.
    EXPECT_EQ(step->salt->localZOrder(), 1);

    const Vec2 plateHome = step->leafPlate->position();
    const Vec2 offset0 = step->leaves[0]->position() - plateHome;
    h.down(plateHome);
    h.move({700, 500 + oy()});
    // The leaves are moved along with the plate, each keeping its own offset from it, both during
    // the drag and on the way back.
    EXPECT_EQ(step->leaves[0]->position(), Vec2(700, 500 + oy()) + offset0);
    h.up({700, 500 + oy()});
    EXPECT_EQ(step->leafPlate->position(), plateHome);
    EXPECT_EQ(step->leaves[0]->position(), plateHome + offset0);
}

TEST_P(ShrimpGlaze, AShakerRightAfterTheLeafPlateChangesThePlatesCue) {
    toPhase2();
    h.clearEvents();
    dropInPan(step->leafPlate);
    dropInPan(step->pepper);
    // The pepper has to land while the plate's cue is still pending. The sound is chosen when the
    // cue fires, not at the drop, so both cues play the pepper's sound.
    h.advance(1.0f);
    EXPECT_EQ(played("sfx/pindah.ogg"), 0);
    EXPECT_EQ(played("sfx/tuang_merica.ogg"), 2);
    EXPECT_EQ(step->panItems.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShrimpGlaze, ::testing::Values(640, 768));
