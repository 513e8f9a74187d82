/*
 * Plays the shrimp grilling step: season every piece with the spoon, turn each one, do both again
 * for the other side, then carry the pieces to the plate. The helpers run these rounds and wait
 * out each animation, because the next drag or tap reads its start point from where things have
 * come to rest.
 */
#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "scenes/kitchen/SpoonSeasoning.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep3.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using testsupport::GameHarness;
using Step = SceneMenu6ShripBBQwithBlackPaperStep3;

namespace {

class ShrimpGrill : public ::testing::TestWithParam<int> {
protected:
    sausagetest::StandIn plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    GameHarness h{1136, GetParam()};
    Step* step = sausagetest::open<Step>(h);

    void spoonOnto(Vec2 at) {
        h.drag(step->spoon->position(), at, 0.3f);
        // Waits until the spoon is done and can be picked up again at its position.
        h.advance(2.4f);
    }
    void seasonAll() {
        // Skips pieces that already carry the seasoned tag, so a test may season some by hand
        // first. It works again for the second side, so the tag does not outlast the turn.
        for (int i = 0; i < step->pieceCount(); ++i)
            if (step->raw[static_cast<std::size_t>(i)]->tag() != scenes::SpoonSeasoning::kSeasoned)
                spoonOnto(step->spot(i));
    }
    void turnAll() {
        for (int i = 0; i < step->pieceCount(); ++i) {
            h.tap(step->raw[static_cast<std::size_t>(i)]->position());
            h.advance(1.0f);
        }
    }
};

}  // namespace

TEST_P(ShrimpGrill, ASeasonedShrimpIsSkippedForItsNeighbourAndFiveTakeATurn) {
    h.advance(1.2f);
    spoonOnto(step->spot(1));
    ASSERT_EQ(step->raw[1]->tag(), scenes::SpoonSeasoning::kSeasoned);
    // Halfway between shrimp 0 and shrimp 1 the spoon covers both: shrimp 0 needs it.
    spoonOnto((step->spot(0) + step->spot(1)) * 0.5f);
    EXPECT_EQ(step->raw[0]->tag(), scenes::SpoonSeasoning::kSeasoned);
    seasonAll();
    EXPECT_EQ(step->seasonedSides, 1);
    // The last piece seasoned ends the side and opens the turning phase; the last piece turned
    // leads back to phase 1.
    EXPECT_EQ(step->phase, 2);
    turnAll();
    EXPECT_EQ(step->phase, 1);
    for (auto* s : step->raw)
        EXPECT_TRUE(s->isFlippedX());
    for (auto* g : step->grilled)
        EXPECT_EQ(g->opacity(), 100);
}

TEST_P(ShrimpGrill, EachShrimpLandsInItsOwnPlaceWhateverTheOrderAndTheDishGoesToPlating) {
    h.advance(1.2f);
    seasonAll();
    turnAll();
    seasonAll();
    turnAll();
    ASSERT_EQ(step->phase, 3);
    h.advance(1.1f);
    const Vec2 p = step->plate->position();
    // Offsets from the plate's position, indexed by piece and not by order of arrival.
    const Vec2 slots[] = {{-70, 53}, {30, 44}, {-57, -14}, {42, -27}, {74, 19}};
    // Goes from the last piece to the first, so a slot handed out by arrival would put piece 4 in
    // slot 0 and fail the check below.
    for (int i = step->pieceCount() - 1; i >= 0; --i) {
        h.drag(step->grilled[static_cast<std::size_t>(i)]->position(), p, 0.2f);
        h.advance(0.6f);
    }
    for (int i = 0; i < step->pieceCount(); ++i)
        EXPECT_EQ(step->grilled[static_cast<std::size_t>(i)]->position(), p + slots[i]) << i;
    h.advance(1.0f);
    // The plating screen also serves another recipe, and this number tells it which dish is
    // coming.
    EXPECT_EQ(CustomVar::callerScene, 6);
    EXPECT_EQ(h.scenesOpened().back(), "StandIn:SceneMenu3TenderloinSteakBBQSauceStep4");
}

INSTANTIATE_TEST_SUITE_P(Screens, ShrimpGrill, ::testing::Values(640, 768));
