/*
 * Plays the chicken seasoning step from its opening to the change of scene, on two window heights.
 * Ingredients are dragged from where they stand to the pot: cloves and pepper complete phase 1,
 * ginger, oregano and lemons phase 2, the lid phase 3, and a running clock closes the step. A drop
 * counts at once, while its landing, sound and phase change follow on the simulated clock, so the
 * tests advance by set amounts between touches. Two counters, one for pieces of the current kind
 * and one for finished ingredients, decide when a phase is complete.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/TextureCache.h"
#include "scenes/kitchen/Shaker.h"
#include "scenes/recipes/7/SceneMenu7ChickenBBQStep1.h"
#include "tests/scenes/corn/CornTestSupport.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using corntest::ScreenCase;
using engine::Vec2;
using Step = SceneMenu7ChickenBBQStep1;
using testsupport::GameHarness;

namespace {

class ChickenSeasoning : public ::testing::TestWithParam<ScreenCase> {
protected:
    // The clock is left at zero so that a test can look at the opening itself. Tests that drag
    // something first advance past the arrival of the first ingredients.
    ChickenSeasoning() : h(1136, GetParam().windowHeight) {}

    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu7ChickenBBQStep2">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);
    float oy = GetParam().offsetY;

    Vec2 at(float x, float y) const { return {x, y + oy}; }
    Vec2 pot() const { return step->potBack->position(); }
    // The start is read from the item when called, so the item must have stopped moving. After a
    // drag that missed, it is picked up again from wherever it now lies.
    void dropOnPot(const engine::Node* item) { h.drag(item->position(), pot(), 0.2f); }
    // The point (560, 560) is far above and to the right of the pot at (260, 220), so letting go
    // there is a miss.
    void miss(const engine::Node* item) { h.drag(item->position(), at(560, 560), 0.2f); }
    int played(const std::string& name) const {
        const auto s = h.soundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), name));
    }
    // Phase 1 done, phase 2's things in place.
    void seasonFirst() {
        h.advance(1.1f);
        for (const engine::Sprite* c : step->clove)
            dropOnPot(c);
        dropOnPot(step->pepper);
        // The pepper was dropped last, so phase 2 begins 2.6 s later; the other 1.1 s lets its
        // ingredients slide in. Ending on a clove would need a wait of only 1 s.
        h.advance(2.6f + 1.1f);
    }
};

}  // namespace

TEST_P(ChickenSeasoning, ThePotStandsOnTheStoveAndEverythingElseWaitsOffScreenInItsOrder) {
    EXPECT_EQ(step->stove->position(), at(259, 69));
    EXPECT_EQ(step->potBack->position(), at(260, 220));
    EXPECT_EQ(step->chicken->position(), at(257, 189));
    EXPECT_EQ(step->potFront->position(), at(260, 156));
    EXPECT_FALSE(step->pepperOnChicken->isVisible());
    // The lid waits 1100 to the right of its place on the pot. The plain 850 used for the others
    // would put it at x = 1112, still inside the 1136 wide screen.
    EXPECT_EQ(step->lid->position(), at(262 + 1100, 283));
    // Phase 1's things are on their way in; phase 2's and the clock wait 850 to the right.
    EXPECT_TRUE(step->clove[0]->hasRunningAction());
    EXPECT_EQ(step->lemon[2]->position(), at(591 + 850, 368));
    EXPECT_EQ(step->ginger->position(), at(1009 + 850, 93));
    EXPECT_EQ(step->clockFace->position(), at(927 + 850, 301));
    // The anchor is the middle of the lower edge, so a rotation swings the hand about that end and
    // not about its centre.
    EXPECT_EQ(step->clockHand->anchorPoint(), (Vec2{0.5f, 0}));
    h.advance(1.05f);
    EXPECT_EQ(step->pepper->position(), at(899, 201));
    EXPECT_EQ(step->pepperShadow->position(), at(896, 148));
    EXPECT_EQ(step->garlicPlate->position(), at(653, 108));
    EXPECT_EQ(step->clove[4]->position(), at(655, 90));

    std::vector<engine::Node*> order;
    for (const auto& c : step->children())
        order.push_back(c.get());
    // The pepper and the oregano on the chicken come before the pot's front and are covered by it,
    // while the garlic, lemons and clock come after it. Children added later by the step are not
    // compared.
    std::vector<engine::Node*> own = {step->background, step->stove,           step->potBack,
                                      step->chicken,    step->pepperOnChicken, step->gingerPlate,
                                      step->ginger,     step->pepperShadow,    step->pepper};
    own.insert(own.end(), step->oreganoOnChicken.begin(), step->oreganoOnChicken.end());
    // A braced list in a range-for needs one element type, which the casts to Node provide.
    for (engine::Node* n :
         {static_cast<engine::Node*>(step->potFront), static_cast<engine::Node*>(step->lid),
          static_cast<engine::Node*>(step->oreganoShadow), static_cast<engine::Node*>(step->oreganoJar),
          static_cast<engine::Node*>(step->garlicPlate)})
        own.push_back(n);
    own.insert(own.end(), step->clove.begin(), step->clove.end());
    own.push_back(step->lemonBowl);
    own.insert(own.end(), step->lemon.begin(), step->lemon.end());
    for (engine::Node* n :
         {static_cast<engine::Node*>(step->lemonBowlFront), static_cast<engine::Node*>(step->clockFace),
          static_cast<engine::Node*>(step->clockNumbers), static_cast<engine::Node*>(step->clockRing),
          static_cast<engine::Node*>(step->clockHand)})
        own.push_back(n);
    ASSERT_GT(order.size(), own.size());
    EXPECT_EQ(std::vector<engine::Node*>(order.begin(), order.begin() + own.size()), own);
}

TEST_P(ChickenSeasoning, TheOpeningCallsTheFirstThingsInAndSpeaksFourCues) {
    // The last cue is at 7.0 s, so 7.2 s takes in the whole opening. Names and times are compared
    // as one list without tolerance, so an extra sound, a changed order or a shifted cue fails.
    h.advance(7.2f);
    std::vector<std::pair<std::string, double>> timed;
    for (const auto& e : h.eventsOf("sfx"))
        timed.emplace_back(e["name"], e["t"]);
    EXPECT_EQ(timed, (std::vector<std::pair<std::string, double>>{{"sfx/bahan_masuk.ogg", 0.0},
                                                                  {"sfx/bell3.ogg", 0.3},
                                                                  {"sfx/title_menu7.ogg", 1.0},
                                                                  {"sfx/menu7_step1.ogg", 2.6},
                                                                  {"sfx/menu7_step1add.ogg", 7.0}}));
}

TEST_P(ChickenSeasoning, ClovesLandInThePotInDropOrderAndOnlyHitsCount) {
    h.advance(1.1f);
    // A missed clove must be back at its place and at its old z order as soon as the finger lifts,
    // with nothing counted. It is then the first one dropped properly, which shows that the miss
    // did not spend it.
    miss(step->clove[3]);
    EXPECT_EQ(step->clove[3]->position(), at(693, 117));
    EXPECT_EQ(step->clove[3]->localZOrder(), 0);
    EXPECT_EQ(step->piecesInPot, 0);
    // The landing spot follows the drop order, the angle follows the clove's own index. Clove 3 is
    // dropped first, so it takes the first spot (175, 105) but lies at -10 * 3 = -30 degrees.
    const int order[5] = {3, 0, 4, 1, 2};
    const Vec2 spots[5] = {at(175, 105), at(360, 130), at(280, 215), at(160, 255), at(350, 255)};
    for (int k = 0; k < 5; ++k) {
        const int i = order[k];
        dropOnPot(step->clove[static_cast<std::size_t>(i)]);
        EXPECT_EQ(step->piecesInPot, k + 1);
        EXPECT_EQ(step->clove[static_cast<std::size_t>(i)]->tag(), Step::kUsed);
    }
    // Five cloves make one finished ingredient: the piece count rises with each clove, the
    // ingredient count only with the fifth.
    EXPECT_EQ(step->addedCount, 1);  // the garlic is done; the pepper is not
    EXPECT_TRUE(step->garlicPlate->hasRunningAction());
    // Cloves are counted at the drop but are still on their way to their spots. This wait lets the
    // last one arrive before positions and angles are read.
    h.advance(1.05f);
    for (int k = 0; k < 5; ++k) {
        const engine::Sprite* c = step->clove[static_cast<std::size_t>(order[k])];
        EXPECT_EQ(c->position(), spots[k]) << order[k];
        EXPECT_NEAR(c->rotation(), -10.0f * static_cast<float>(order[k]), 1e-3) << order[k];
    }
    // Each lies inside the pot: its front is drawn over them.
    std::vector<engine::Node*> drawn;
    // Compares places in the child list, where a later child is drawn on top. It is taken after
    // the landing because the drop changes where a clove stands in that order.
    for (const auto& c : step->children())
        drawn.push_back(c.get());
    const auto frontAt = std::find(drawn.begin(), drawn.end(), step->potFront);
    for (const engine::Sprite* c : step->clove)
        EXPECT_LT(std::find(drawn.begin(), drawn.end(), c), frontAt);
    EXPECT_EQ(played("sfx/pindah.ogg"), 5);
    // A used clove cannot be taken again.
    h.drag(spots[0], at(700, 500), 0.2f);
    EXPECT_EQ(step->clove[3]->position(), spots[0]);
}

TEST_P(ChickenSeasoning, ThePepperShakesOverTheChickenOrGoesBackAndStaysOnTop) {
    h.advance(1.1f);
    miss(step->pepper);
    EXPECT_EQ(step->pepper->position(), at(899, 201));
    EXPECT_TRUE(step->pepperShadow->isVisible());
    EXPECT_EQ(step->pepper->localZOrder(), 1);
    // The press and the lift are made separately, so that the held state can be checked between
    // them. The shadow is hidden while the jar is in the hand, and shown again after a miss.
    h.down(step->pepper->position());
    EXPECT_TRUE(step->draggingPepper());
    EXPECT_FALSE(step->pepperShadow->isVisible());
    h.move(pot());
    h.up(pot());
    EXPECT_EQ(step->addedCount, 1);
    EXPECT_EQ(step->effectChoice, Step::kShakeSound);
    // The pepper on the chicken appears at the landing time and not at the drop. The checks
    // bracket that moment, 0.05 s before it and 0.05 s after.
    h.advance(scenes::Shaker::kLandedAt - 0.05f);
    EXPECT_FALSE(step->pepperOnChicken->isVisible());
    h.advance(0.1f);
    EXPECT_TRUE(step->pepperOnChicken->isVisible());
    EXPECT_EQ(played("sfx/tuang_merica.ogg"), 1);
    EXPECT_EQ(step->pepper->localZOrder(), 1);
    h.advance(1.3f);
    EXPECT_GT(step->pepper->positionX(), 1136);  // off the table once back
}

TEST_P(ChickenSeasoning, ALaterDropPicksTheSoundOfAnEarlierOneStillFalling) {
    h.advance(1.1f);
    dropOnPot(step->clove[0]);
    dropOnPot(step->pepper);  // before the clove has landed
    h.advance(1.2f);
    // The clove lands to the shaker's sound: the choice is read when the sound fires.
    EXPECT_EQ(played("sfx/pindah.ogg"), 0);
    // Both landings give this sound, one for the clove and one for the pepper. Reading the choice
    // at the drop would give one of each sound.
    EXPECT_EQ(played("sfx/tuang_merica.ogg"), 2);
}

TEST_P(ChickenSeasoning, TheSecondPhaseStartsAfterTheWaitOfTheDropThatCompletedTheFirst) {
    struct Case {
        bool pepperLast;
        float wait;
    };
    // The length of the wait belongs to the last drop, not to the phase: 2.6 s after the pepper,
    // 1.0 s after a clove. The same six drops are made in both cases with only the pepper's turn
    // changed.
    for (const Case& c : {Case{true, 2.6f}, Case{false, 1.0f}}) {
        SCOPED_TRACE(c.pepperLast);
        // Each case needs an untouched step, so it gets its own harness. The fixture's drag
        // helpers act on the fixture's step, hence the local drop below.
        GameHarness h2(1136, GetParam().windowHeight);
        Step* s = sausagetest::open<Step>(h2);
        h2.advance(1.1f);
        const auto drop = [&](const engine::Node* n) {
            h2.drag(n->position(), s->potBack->position(), 0.2f);
        };
        if (!c.pepperLast) drop(s->pepper);
        for (const engine::Sprite* cl : s->clove)
            drop(cl);
        if (c.pepperLast) drop(s->pepper);
        EXPECT_EQ(s->phase, 1);
        // Brackets the change within 0.1 s. For the pepper, phase 1 must still hold at 2.55 s and
        // phase 2 must have begun at 2.65 s.
        h2.advance(c.wait - 0.05f);
        EXPECT_EQ(s->phase, 1);
        h2.advance(0.1f);
        EXPECT_EQ(s->phase, 2);
        // Both counters start again from zero, otherwise the ingredients of phase 1 would count
        // towards phase 2.
        EXPECT_EQ(s->addedCount, 0);
        EXPECT_EQ(s->piecesInPot, 0);
    }
}

TEST_P(ChickenSeasoning, GingerOreganoAndLemonsCompleteTheSecondPhaseAndTheLidComesBeside) {
    seasonFirst();
    ASSERT_EQ(step->phase, 2);
    miss(step->lemon[0]);
    EXPECT_EQ(step->lemon[0]->position(), at(725, 366));
    std::vector<engine::Node*> drawn;
    for (const auto& c : step->children())
        drawn.push_back(c.get());
    // The bowl's front is drawn over the slice that came back.
    EXPECT_GT(std::find(drawn.begin(), drawn.end(), step->lemonBowlFront),
              std::find(drawn.begin(), drawn.end(), step->lemon[0]));

    dropOnPot(step->ginger);
    EXPECT_EQ(step->ginger->tag(), Step::kUsed);
    h.advance(1.05f);
    EXPECT_EQ(step->ginger->position(), (pot() + Vec2{0, -50}));
    EXPECT_GT(step->gingerPlate->positionX(), 1136);
    dropOnPot(step->oreganoJar);
    // The oregano appears bit by bit: at 0.95 s after the drop the first piece shows and the
    // second does not, and half a second later the third shows too.
    h.advance(0.95f);
    EXPECT_TRUE(step->oreganoOnChicken[0]->isVisible());
    EXPECT_FALSE(step->oreganoOnChicken[1]->isVisible());
    h.advance(0.5f);
    EXPECT_TRUE(step->oreganoOnChicken[2]->isVisible());
    h.advance(1.2f);
    // As with the cloves, a slice's place comes from the drop order. Slice 4 goes first and lies
    // at (260, 130); slice 3 goes last and lies at (325, 130).
    for (int i : {4, 2, 0, 1, 3})
        dropOnPot(step->lemon[static_cast<std::size_t>(i)]);
    h.advance(1.05f);
    EXPECT_EQ(step->lemon[4]->position(), at(260, 130));
    EXPECT_NEAR(step->lemon[4]->rotation(), 80, 1e-3);
    EXPECT_EQ(step->lemon[3]->position(), at(325, 130));
    // The last lemon ends the phase within 1.05 s, the short wait of a dropped piece. The lid then
    // needs another second to slide to its place beside the pot.
    EXPECT_EQ(step->phase, 3);
    h.advance(1.0f);
    EXPECT_EQ(step->lid->position(), at(862, 183));
}

TEST_P(ChickenSeasoning, ALidBesideThePotStaysThereAndOnTheClockRunsToTheClosing) {
    seasonFirst();
    dropOnPot(step->ginger);
    dropOnPot(step->oreganoJar);
    for (const engine::Sprite* l : step->lemon)
        dropOnPot(l);
    h.advance(2.6f + 1.1f);
    ASSERT_EQ(step->phase, 3);
    // Unlike an ingredient, a lid that misses the pot stays where it was let go, and the next drag
    // starts from there.
    h.drag(step->lid->position(), at(700, 450), 0.2f);
    EXPECT_EQ(step->lid->position(), at(700, 450));
    EXPECT_EQ(step->goNext, 0);
    h.clearEvents();
    // Loading this texture before the size is read makes it part of the baseline. Loaded later, it
    // could raise the count and hide the removal of another texture.
    engine::TextureCache::shared().load("gfx/Ceklis.png");
    const std::size_t cached = engine::TextureCache::shared().size();
    dropOnPot(step->lid);
    // The move to the next scene is settled at the drop, though the scene opens only after the
    // clock has run. The lid takes half a second to reach the pot, and phase 4 starts then.
    EXPECT_EQ(step->goNext, 1);
    EXPECT_EQ(step->lid->tag(), 100);
    h.advance(0.55f);
    EXPECT_EQ(step->lid->position(), at(262, 283));
    EXPECT_EQ(step->phase, 4);
    EXPECT_EQ(played("sfx/menu3_step2.ogg"), 1);
    EXPECT_EQ(played("sfx/bahan_masuk.ogg"), 1);
    h.advance(1.0f);
    EXPECT_EQ(step->clockFace->position(), at(927, 301));
    EXPECT_EQ(step->clockRing->position(), at(929, 328));
    EXPECT_TRUE(sausagetest::loopStillPlaying(h, "sfx/waktuOven.ogg"));
    // The ticking loop must have ended and the bell rung by 6.55 s after the lid's drop, with no
    // scene opened yet. The grill then opens within the last second.
    h.advance(5.0f);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/waktuOven.ogg"));
    EXPECT_EQ(played("sfx/bel_oven.ogg"), 1);
    EXPECT_TRUE(h.scenesOpened().empty());
    h.advance(1.0f);
    EXPECT_EQ(h.scenesOpened(), std::vector<std::string>{"StandIn:SceneMenu7ChickenBBQStep2"});
    EXPECT_GE(engine::TextureCache::shared().size(), cached);  // kept for the grill
}

INSTANTIATE_TEST_SUITE_P(Screens, ChickenSeasoning,
                         ::testing::Values(ScreenCase{640, 0}, ScreenCase{768, 64}));
