/*
 * Plays the sauce step at two window heights: four solids go into the pan, then five liquids and
 * spices, and finally the spatula stirs until the sauce is done. The step's phase moves on when
 * the last item of a group has been added and its animation is over, and addedCount starts again
 * for the second group. Tests reach later phases through toPhase2 and then act on the step
 * directly. Much of what is checked is timing, since pours freeze the step and sounds come after
 * the drop.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep1.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using testsupport::GameHarness;
using Step = SceneMenu10SpecialRibsBBQStep1;

namespace {

class RibsSauce : public ::testing::TestWithParam<int> {
protected:
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu10SpecialRibsBBQStep2">();
    GameHarness h{1136, GetParam()};
    Step* step = sausagetest::open<Step>(h);

    float oy() const { return static_cast<float>(step->offsetY); }
    // Where a touch picks the item up.
    Vec2 grip(engine::Node* item) const {
        // The jug is taken by its front, a child node whose position is in the jug's own space, so
        // it is converted to world space before a touch can aim at it.
        if (item == step->jug) return step->jug->convertToWorldSpace(step->jugFront->position());
        return item->position();
    }
    void dropInPan(engine::Node* item) { h.drag(grip(item), step->pan->position(), 0.2f); }
    void dropAside(engine::Node* item) { h.drag(grip(item), {700, 560 + oy()}, 0.2f); }
    // Adds the four solids and waits for phase 2. The ASSERTs leave only this helper when they
    // fail; the calling test still goes on.
    void toPhase2() {
        h.advance(1.1f);
        for (engine::Node* n :
             std::initializer_list<engine::Node*>{step->ginger, step->butter, step->garlicPlate})
            dropInPan(n);
        // The onion goes in last because its pour freezes the step and would block a drop that
        // followed. The wait afterwards covers the 4.5 s the pour takes.
        dropInPan(step->onionBowl);
        h.advance(5.8f);
        ASSERT_EQ(step->phase, 2);
        ASSERT_FALSE(step->frozen);
    }
    int played(const std::string& name) const {
        const auto s = h.soundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), name));
    }
};

}  // namespace

TEST_P(RibsSauce, AMissGoesBackAtOnceWithItsShadowAndTheCarriedClovesKeepTheirPlaces) {
    h.advance(1.1f);
    // Still sliding in: nothing can be taken.
    EXPECT_EQ(step->addedCount, 0);
    const Vec2 bowlHome = step->onionBowl->position();
    h.down(bowlHome);
    // The shadow is hidden while the bowl is carried and has to return with it.
    EXPECT_FALSE(step->onionShadow->isVisible());
    h.move({600, 500 + oy()});
    h.up({600, 500 + oy()});
    EXPECT_EQ(step->onionBowl->position(), bowlHome);
    EXPECT_TRUE(step->onionShadow->isVisible());
    EXPECT_EQ(step->addedCount, 0);

    // The cloves are separate nodes beside the plate, so their offsets are noted before the lift
    // and compared both while carried and after the return.
    std::vector<Vec2> offsets;
    for (auto* c : step->cloves)
        offsets.push_back(c->position() - step->garlicPlate->position());
    const Vec2 plateHome = step->garlicPlate->position();
    h.down(plateHome);
    h.move({640, 480 + oy()});
    for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(step->cloves[i]->position() - step->garlicPlate->position(), offsets[i]) << "carried " << i;
    h.up({640, 480 + oy()});
    EXPECT_EQ(step->garlicPlate->position(), plateHome);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(step->cloves[i]->position(), plateHome + offsets[i]) << "back on the plate " << i;
}

// Measures the time from the last drop to phase 2: 4.5 s when the onion pour has to finish first,
// 1 s when the ginger is last.
TEST_P(RibsSauce, TheLastSolidDecidesWhenTheLiquidsComeIn) {
    struct Case {
        const char* last;
        float wait;
    };
    // Each case opens its own harness and step, g and s, so that no state carries over; the
    // fixture's pair is not used.
    for (const Case c : {Case{"onion", 4.5f}, Case{"ginger", 1.0f}}) {
        SCOPED_TRACE(c.last);
        GameHarness g{1136, GetParam()};
        Step* s = sausagetest::open<Step>(g);
        g.advance(1.1f);
        const bool onionLast = std::string(c.last) == "onion";
        std::vector<engine::Node*> order{s->butter, s->garlicPlate};
        // Whichever of ginger and onion is not the last one goes in third.
        order.push_back(onionLast ? s->ginger : s->onionBowl);
        for (engine::Node* n : order)
            g.drag(n->position(), s->pan->position(), 0.2f);
        // The onion pour freezes the step; wait it out before the last drop.
        g.advance(onionLast ? 0.1f : 6.0f);
        g.drag((onionLast ? s->onionBowl : s->ginger)->position(), s->pan->position(), 0.2f);
        EXPECT_TRUE(s->frozen);
        const double dropped = g.time();
        ASSERT_TRUE(g.runUntil([&] { return s->phase == 2; }, 10.0f));
        EXPECT_NEAR(g.time() - dropped, c.wait, 0.05);
    }
}

// The sound for a drop comes about half a second later and is chosen when it falls due, not at the
// drop. With two drops 0.2 s apart, both sounds are therefore the butter's.
TEST_P(RibsSauce, GingerAndButterStayInThePanAndASecondDropChangesTheFirstDropsSound) {
    h.advance(1.1f);
    const Vec2 gingerHome = step->ginger->position();
    dropInPan(step->ginger);
    // Within half a second the butter goes in: the ginger's pending sound plays the butter's.
    dropInPan(step->butter);
    h.advance(1.0f);
    EXPECT_EQ(played("sfx/pindah.ogg"), 0);
    EXPECT_EQ(played("sfx/margarin.ogg"), 2);
    EXPECT_EQ(step->ginger->tag(), Step::kUsed);
    const Vec2 inPan = step->ginger->position();
    // The ginger settles 50 above the pan's position, and the pick-up attempt below starts from
    // there.
    EXPECT_EQ(inPan, step->pan->position() + Vec2(0, 50));
    h.drag(inPan, gingerHome, 0.2f);
    EXPECT_EQ(step->ginger->position(), inPan) << "used: it cannot be picked up again";
    EXPECT_EQ(step->addedCount, 2);
    h.advance(1.5f);
    // Ten of the pan items take over the butter's texture once it has gone in, 2.5 s after the
    // drop.
    EXPECT_EQ(std::count_if(step->panItems.begin(), step->panItems.end(),
                            [&](const auto& p) { return p->texture() == step->butter->texture(); }),
              10);
}

TEST_P(RibsSauce, TheJugIsTakenByItsFrontAndPoursItsLevelsWhileTheSauceGrows) {
    toPhase2();
    h.advance(1.1f);
    // The jug's back above its front does not pick it up.
    const engine::Rect back = step->jug->boundingBox();
    // Ten below the top edge is inside the jug's bounding box but off its front, so the press
    // takes hold of nothing.
    h.drag({back.midX(), back.maxY() - 10}, step->pan->position(), 0.2f);
    // Zero although four solids went in: the count began again with phase 2.
    EXPECT_EQ(step->addedCount, 0);
    EXPECT_TRUE(step->waterShadow->isVisible());

    h.clearEvents();
    dropInPan(step->jug);
    ASSERT_EQ(step->addedCount, 1);
    EXPECT_FALSE(step->waterShadow->isVisible());
    h.advance(1.1f);
    const auto pour = h.eventsOf("sfx");
    ASSERT_FALSE(pour.empty());
    EXPECT_EQ(pour.back()["name"], "sfx/tuang_air.ogg");
    // The step keeps the handle of the pouring sound because it needs it to stop that same sound
    // later.
    EXPECT_EQ(pour.back()["handle"], step->pourSoundId);
    EXPECT_TRUE(step->waterPour->isVisible());
    h.advance(1.0f);
    // About 2.1 s after the drop the jug shows level 6, with the water moved by (-35, 15) from its
    // resting place to suit the tilt.
    EXPECT_EQ(step->waterLevel, 6);
    EXPECT_EQ(step->water->position(), step->waterHome + Vec2(-35, 15));
    h.advance(0.3f);
    EXPECT_FALSE(step->water->isVisible());
    EXPECT_EQ(h.eventsOf("sfx_stop").back()["handle"], pour.back()["handle"]);
    EXPECT_EQ(step->pourSoundId, -1);
    // One liquid of five is in, and sauce1 has already grown to scale 1.
    EXPECT_FLOAT_EQ(step->sauce1->scale(), 1.0f);
}

// Each move takes one off stirAlpha, which starts at 255. After 100 moves it is 155, after 105
// more it is 50, and the next one goes below 50 and ends the step: 206 in all.
TEST_P(RibsSauce, StirringGoesOnAfterTheSpatulaIsLetGoAndEndsOnTheTwoHundredAndSixthMove) {
    toPhase2();
    h.advance(1.1f);
    for (engine::Node* n :
         std::initializer_list<engine::Node*>{step->pepper, step->salt, step->soy, step->honeySpoon})
        dropInPan(n);
    // With the jug the fifth item is in, and phase 3 begins once the pour is over and the step is
    // unfrozen.
    dropInPan(step->jug);
    ASSERT_TRUE(h.runUntil([&] { return step->phase == 3 && !step->frozen; }, 8.0f));
    EXPECT_EQ(step->stove->position(), Vec2(568, 187 + oy()));

    h.down(step->spatula->position());
    ASSERT_TRUE(step->draggingSpatula);
    EXPECT_TRUE(step->sauce2->isVisible());
    // x alternates between 400 and 420, so that each event is a real movement inside the stirring
    // box.
    for (int i = 0; i < 100; ++i)
        h.move({400.0f + static_cast<float>(i % 2) * 20, 250 + oy()});
    h.up({400, 250 + oy()});
    EXPECT_EQ(step->stirAlpha, 155);
    // Outside the box: the spatula stays.
    const Vec2 at = step->spatula->position();
    h.down({100, 500 + oy()});
    h.move({700, 250 + oy()});
    // The move ended at x 700, outside the box, so neither the spatula nor stirAlpha changes.
    EXPECT_EQ(step->spatula->position(), at);
    EXPECT_EQ(step->stirAlpha, 155);
    // A drag that began off the spatula still stirs.
    for (int i = 0; i < 105; ++i)
        h.move({400.0f + static_cast<float>(i % 2) * 20, 250 + oy()});
    EXPECT_EQ(step->stirAlpha, 50);
    // Exactly 50 is not yet enough, which fixes the limit to the single move.
    EXPECT_EQ(step->goNext, 0);
    h.move({410, 260 + oy()});
    EXPECT_EQ(step->goNext, 1);
    EXPECT_EQ(step->sauce1->opacity(), 0);
    EXPECT_FLOAT_EQ(step->sauce2->scale(), 1.0f);
    // By the end the finished sauce has replaced the loose pieces, so none of them may still show.
    EXPECT_TRUE(std::none_of(step->panItems.begin(), step->panItems.end(),
                             [](const auto& p) { return p->isVisible(); }));
    h.up({410, 260 + oy()});
    h.advance(1.1f);
    EXPECT_EQ(h.scenesOpened().back(), "StandIn:SceneMenu10SpecialRibsBBQStep2");
}

INSTANTIATE_TEST_SUITE_P(Screens, RibsSauce, ::testing::Values(640, 768));
