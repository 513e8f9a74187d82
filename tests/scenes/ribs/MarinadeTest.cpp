/*
 * Plays the marinating step at two window heights: a spoonful, a tap that turns the ribs, a second
 * spoonful, then the lid and a timed wait before the next scene. The spoon's tag records how far
 * this has come, from -1 through kFirstSpoonful and kTurned to kSecondSpoonful. The same drag
 * therefore has a different result before and after the turn. Sound ids and the harness clock show
 * when the closing wait begins and ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep2.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using testsupport::GameHarness;
using Step = SceneMenu10SpecialRibsBBQStep2;

namespace {

class RibsMarinade : public ::testing::TestWithParam<int> {
protected:
    // Declared before step so that the next scene is already replaced when the step opens.
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu10SpecialRibsBBQStep3">();
    GameHarness h{1136, GetParam()};
    Step* step = sausagetest::open<Step>(h);

    float oy() const { return static_cast<float>(step->offsetY); }
    // Returns right after the drop, while the spoon is still busy for about 2.25 s, so callers do
    // their own waiting.
    void spoonful() { h.drag(step->spoon->position(), step->containerBack->position(), 0.2f); }
};

}  // namespace

TEST_P(RibsMarinade, TheFirstSpoonfulNeverClosesAndThePhaseWaitsForTheSpoonToBeBack) {
    h.advance(1.1f);
    const Vec2 home = step->spoon->position();
    // Beside the container: back at once, nothing marked.
    h.drag(home, {700, 560 + oy()}, 0.2f);
    EXPECT_EQ(step->spoon->position(), home);
    EXPECT_EQ(step->spoon->tag(), -1);

    spoonful();
    EXPECT_EQ(step->spoon->tag(), Step::kFirstSpoonful);
    EXPECT_EQ(step->goNext, 0);
    h.advance(1.0f);
    // Busy: it cannot be taken again, and the tap phase has not begun.
    h.drag(step->spoon->position(), step->containerBack->position(), 0.2f);
    EXPECT_EQ(step->phase, 1);
    EXPECT_TRUE(step->ribsSeasoning->isVisible());
    // 1.0, 0.2 for the refused drag and 1.2 make 2.4 s since the drop, just past the spoon's
    // return.
    h.advance(1.2f);
    EXPECT_EQ(step->phase, 2);
    EXPECT_EQ(step->spoon->position(), home);
    EXPECT_TRUE(step->hint.isShowing());
}

TEST_P(RibsMarinade, ATapOnTheSeasonedRibsTurnsThemMirroredAndTheSecondSpoonfulRunsTheClock) {
    h.advance(1.1f);
    spoonful();
    h.advance(2.5f);
    ASSERT_EQ(step->phase, 2);
    // Beside the ribs: nothing.
    h.tap({900, 560 + oy()});
    EXPECT_EQ(step->phase, 2);
    // Begun on the ribs, ended anywhere: the turn.
    const Vec2 coatAt = step->ribsSeasoning->position();
    // coatAt is read before the press because the turn moves the coat by 25.
    h.down(coatAt);
    h.up({1000, 100 + oy()});
    EXPECT_TRUE(step->frozen);
    EXPECT_FALSE(step->hint.isShowing());
    h.advance(0.9f);
    EXPECT_FALSE(step->frozen);
    EXPECT_TRUE(step->ribs[0]->isFlippedX());
    EXPECT_TRUE(step->ribs[1]->isFlippedX());
    EXPECT_FALSE(step->ribsSeasoning->isVisible());
    // The coat is shifted while hidden, so that it fits the mirrored ribs when the second spoonful
    // shows it.
    EXPECT_EQ(step->ribsSeasoning->position(), coatAt + Vec2(25, 0));
    EXPECT_EQ(step->spoon->tag(), Step::kTurned);

    h.clearEvents();
    spoonful();
    EXPECT_EQ(step->goNext, 1);
    EXPECT_EQ(step->spoon->tag(), Step::kSecondSpoonful);
    const double dropped = h.time();
    // Spoon back (2.25 s) and off (1 s), the lid lands 1.5 s later, then 5 s of ticking.
    ASSERT_TRUE(h.runUntil([&] { return step->loopSoundId != -1; }, 6.0f));
    // 2.25 + 1 + 1.5 = 4.75 s until the ticking starts; five more seconds give the 9.75 checked
    // below.
    EXPECT_NEAR(h.time() - dropped, 4.75, 0.05);
    EXPECT_TRUE(step->frozen);
    EXPECT_EQ(step->lid->position(), Vec2(544, 256 + oy()));
    // The container ends at x 544, the same x as the lid that covers it.
    EXPECT_EQ(step->containerBack->position(), Vec2(384 + 160, 204 + oy()));
    ASSERT_TRUE(h.runUntil([&] { return step->loopSoundId == -1; }, 6.0f));
    EXPECT_NEAR(h.time() - dropped, 9.75, 0.05);
    EXPECT_EQ(h.soundsPlayed().back(), "sfx/bel_oven.ogg");
    // The ticking is a loop and would play on into the next scene unless it is stopped along with
    // the bell.
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/waktuOven.ogg"));
    h.advance(1.05f);
    EXPECT_EQ(h.scenesOpened().back(), "StandIn:SceneMenu10SpecialRibsBBQStep3");
    const auto sounds = h.soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx/klek.ogg"), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, RibsMarinade, ::testing::Values(640, 768));
