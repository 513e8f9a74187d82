/*
 * Plays the rib grilling step at two window heights, from seasoning to the plate. The step's phase
 * steers it: 1 seasons with the spoon, 2 turns racks by tapping, and 3 drags them to the plate.
 * Phases 1 and 2 run twice, once for each side, before 3 begins. The helpers follow that order and
 * wait out each animation, because the next gesture starts from where the spoon or rack has come
 * to rest.
 */
#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "scenes/kitchen/SpoonSeasoning.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep3.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using testsupport::GameHarness;
using Step = SceneMenu10SpecialRibsBBQStep3;

namespace {

class RibsGrill : public ::testing::TestWithParam<int> {
protected:
    sausagetest::StandIn plating = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    GameHarness h{1136, GetParam()};
    Step* step = sausagetest::open<Step>(h);

    void settle() { h.advance(1.2f); }
    // The spoon needs up to about 2.3 s to season and return home. Waiting 2.4 s lets the next
    // drag start from its resting place.
    void spoonOnto(Vec2 at) {
        h.drag(step->spoon->position(), at, 0.3f);
        h.advance(2.4f);
    }
    void seasonBoth() {
        spoonOnto(step->spot(0));
        spoonOnto(step->spot(1));
    }
    // Waits one second so that the turn is over and the step is no longer frozen when the next
    // rack is tapped.
    void tapRack(int i) {
        h.tap(step->raw[i]->position());
        h.advance(1.0f);
    }
};

}  // namespace

TEST_P(RibsGrill, TheSpoonSeasonsOnlyARackThatStillNeedsItAndOtherwiseGoesBack) {
    settle();
    const Vec2 home = step->spoon->position();
    EXPECT_EQ(home, Vec2(1070, 330 + static_cast<float>(step->offsetY)));
    // Let go over the bare grill: straight back.
    h.drag(home, {700, 560 + static_cast<float>(step->offsetY)}, 0.3f);
    EXPECT_EQ(step->spoon->position(), home);
    EXPECT_EQ(step->raw[0]->tag(), -1);

    h.drag(home, step->spot(1), 0.3f);
    // The tag changes on release, while the seasoning itself appears between 1.0 and 1.2 s later.
    EXPECT_EQ(step->raw[1]->tag(), scenes::SpoonSeasoning::kSeasoned);
    h.advance(1.0f);
    EXPECT_FALSE(step->seasoning[1]->isVisible());
    h.advance(0.2f);
    EXPECT_TRUE(step->seasoning[1]->isVisible());
    h.advance(1.1f);
    EXPECT_EQ(step->spoon->position(), home);

    // Over rack 1 (done) and rack 0 at once: rack 0 takes it.
    const Vec2 between = (step->spot(0) + step->spot(1)) * 0.5f;
    h.drag(home, between, 0.3f);
    EXPECT_EQ(step->raw[0]->tag(), scenes::SpoonSeasoning::kSeasoned);
    // One side counts once both racks have it, so this rises to 1 with the second rack and not
    // with the first.
    EXPECT_EQ(step->seasonedSides, 1);
    h.advance(2.3f);
    EXPECT_EQ(step->phase, 2);
    EXPECT_TRUE(step->hint.isShowing());
}

TEST_P(RibsGrill, TheFirstTurnMirrorsTheRacksTheSecondTurnsThemBackGrilled) {
    settle();
    seasonBoth();
    ASSERT_EQ(step->phase, 2);
    // A tap beside the racks turns nothing.
    h.tap({900, 560 + static_cast<float>(step->offsetY)});
    EXPECT_EQ(step->piecesDone, 0);
    tapRack(0);
    EXPECT_TRUE(step->raw[0]->isFlippedX());
    EXPECT_TRUE(step->grilled[0]->isVisible());
    // The turned face is bare again, so the seasoning is hidden and the rack can take the spoon a
    // second time.
    EXPECT_FALSE(step->seasoning[0]->isVisible());
    EXPECT_EQ(step->raw[0]->tag(), Step::kTurned);
    EXPECT_FALSE(step->frozen);
    tapRack(1);
    EXPECT_EQ(step->phase, 1) << "season the turned racks";

    seasonBoth();
    EXPECT_EQ(step->seasonedSides, 2);
    EXPECT_TRUE(step->seasoning[0]->isVisible());
    ASSERT_EQ(step->phase, 2);
    tapRack(0);
    tapRack(1);
    // After the second turn the raw sprite is faded to opacity 0 and the grilled one is opaque,
    // which makes the grilled sprite the one to drag.
    for (int i = 0; i < step->pieceCount(); ++i) {
        EXPECT_FALSE(step->raw[i]->isFlippedX());
        EXPECT_EQ(step->grilled[i]->opacity(), 255);
        EXPECT_EQ(step->raw[i]->opacity(), 0);
    }
    EXPECT_EQ(step->phase, 3);
    // Spoon and container have left.
    EXPECT_GT(step->spoon->positionX(), 1136);
}

TEST_P(RibsGrill, RacksMissingThePlateGoBackToTheGrillAndLandFiftyApartByIndex) {
    settle();
    seasonBoth();
    tapRack(0);
    tapRack(1);
    seasonBoth();
    tapRack(0);
    tapRack(1);
    ASSERT_EQ(step->phase, 3);
    // Lets the plate come to rest before its position is read as the drop target.
    h.advance(1.1f);
    const Vec2 plateAt = step->plate->position();
    EXPECT_EQ(plateAt, Vec2(941, 289 + static_cast<float>(step->offsetY)));

    h.drag(step->grilled[1]->position(), {700, 580 + static_cast<float>(step->offsetY)}, 0.3f);
    EXPECT_EQ(step->grilled[1]->position(), step->spot(1));
    EXPECT_EQ(step->grilled[1]->localZOrder(), 1);

    // Rack 1 first, then rack 0: each lands in its own place.
    h.drag(step->grilled[1]->position(), plateAt, 0.3f);
    h.advance(0.6f);
    h.drag(step->grilled[0]->position(), plateAt, 0.3f);
    h.advance(0.6f);
    // The offset follows the index and not the order of dropping: rack 0 at -25 and rack 1 at +25,
    // 50 apart.
    EXPECT_EQ(step->grilled[0]->position(), plateAt + Vec2(0, -25));
    EXPECT_EQ(step->grilled[1]->position(), plateAt + Vec2(0, 25));
    EXPECT_EQ(step->goNext, 1);
    h.advance(1.0f);
    // The plating scene is shared with other recipes, so callerScene has to name this one, 10,
    // before it opens.
    EXPECT_EQ(CustomVar::callerScene, 10);
    EXPECT_EQ(h.scenesOpened().back(), "StandIn:SceneMenu3TenderloinSteakBBQSauceStep4");
}

INSTANTIATE_TEST_SUITE_P(Screens, RibsGrill, ::testing::Values(640, 768));
