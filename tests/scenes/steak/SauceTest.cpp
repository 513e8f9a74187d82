/*
 * Drives the sauce step with simulated touches on a harness clock and checks its positions, sounds
 * and phases. Phase 1 takes three liquids and the onion, phase 2 the bottle, pepper and flour, and
 * phase 3 is the stirring that leads to the next scene. The helpers carry the step through the
 * first two phases, so `nextThree` needs `firstFour` before it. Sound times are compared with the
 * harness time returned at each drop.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenes/kitchen/PanStir.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep2.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using Step = SceneMenu3TenderloinSteakBBQSauceStep2;
using testsupport::GameHarness;

namespace {

constexpr double kFrame = 1.0 / 60 + 1e-3;

// Game time of the first effect of that name at or after `from`; -1 when none.
double whenPlayed(const GameHarness& h, const std::string& name, double from) {
    // The log is walked from its start, so the first match wins. The 1e-6 of slack lets an effect
    // stamped at `from` itself count despite rounding; -1 also marks a sound that must not have
    // played.
    for (const auto& e : h.eventsOf("sfx"))
        if (e["name"] == name && e["t"].get<double>() >= from - 1e-6) return e["t"];
    return -1;
}

class Sauce : public ::testing::TestWithParam<int> {
protected:
    Sauce() : h(1136, GetParam()) {
        step = sausagetest::open<Step>(h);
        h.advance(1.1f);  // the first four have slid in
    }

    float oy() const { return static_cast<float>(step->offsetY); }
    // Carries the item into the pan; the game time of the drop.
    double addToPan(engine::Sprite* item) {
        h.drag(item->position(), step->pan->position(), 0.2f);
        return h.time();
    }
    // The onion goes last because its drop freezes input, while the liquids leave it open. After
    // it come the 4.5 s wait that ends the phase and 1.1 s for the next three to slide in.
    void firstFour() {
        addToPan(step->tomatoContainer);
        addToPan(step->stockContainer);
        addToPan(step->butterContainer);
        h.advance(0.1f);
        addToPan(step->onionBowl);
        h.advance(4.5f + 1.1f);
    }
    // With the flour last, 2.9 s cover the wait before phase 3 and the other 1.1 s the move of the
    // stove and spatula. The wait depends on the last item: after the pepper it is 3.1 s.
    void nextThree() {
        addToPan(step->bottle);
        addToPan(step->pepper);
        addToPan(step->flourSpoon);
        h.advance(2.9f + 1.1f);
    }

    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep3">();
    sausagetest::StandIn restaurant = sausagetest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Step* step = nullptr;
};

}  // namespace

TEST_P(Sauce, OpensWithTheFirstFourSlidingInTheRestWaitingAndItsCue) {
    const float y = oy();
    EXPECT_EQ(step->phase, 1);
    EXPECT_EQ(step->tomatoContainer->position(), (Vec2{1005, 169 + y}));
    EXPECT_EQ(step->butterShadow->position(), (Vec2{716, 71 + y}));
    EXPECT_EQ(step->onionBowl->position(), (Vec2{940, 324 + y}));
    EXPECT_EQ(step->bottle->position(), (Vec2{1028 + 850, 362 + y}));
    EXPECT_EQ(step->flourSpoon->position(), (Vec2{881 + 850, 254 + y}));
    EXPECT_EQ(step->spatula->position(), (Vec2{155 + 1136, 171 + y}));
    EXPECT_FLOAT_EQ(step->sauce1->scaleX(), 0);
    EXPECT_FALSE(step->finishedSauce->isVisible());
    EXPECT_EQ(step->onionBowl->childCount(), 17u);  // the pieces, then the front
    EXPECT_NEAR(whenPlayed(h, "sfx/bahan_masuk.ogg", 0), 0, kFrame);
    EXPECT_NEAR(whenPlayed(h, "sfx/menu3_step3.ogg", 0), 1.0, kFrame);
    EXPECT_TRUE(step->tomatoStream->hasRunningAction()) << "the streams run from the start";
}

TEST_P(Sauce, AMissSnapsBackWithItsShadowAndAnAddedItemLeavesTheTable) {
    const Vec2 home = step->stockContainer->position();
    h.down(home);
    EXPECT_FALSE(step->stockShadow->isVisible());
    EXPECT_EQ(step->stockContainer->localZOrder(), 1);
    h.move({600, 560 + oy()});
    h.up({600, 560 + oy()});
    EXPECT_EQ(step->stockContainer->position(), home);
    EXPECT_TRUE(step->stockShadow->isVisible());
    EXPECT_EQ(step->addedCount, 0);

    addToPan(step->stockContainer);
    EXPECT_EQ(step->addedCount, 1);
    h.advance(4.1f);
    EXPECT_GT(step->stockContainer->positionX(), 1136.0f);
}

TEST_P(Sauce, ALiquidTipsPoursForASecondAndGrowsItsLayerTheFirstOnlyHalfway) {
    const double t = addToPan(step->stockContainer);
    EXPECT_FALSE(step->frozen) << "input stays open while a liquid pours";
    // Times from the drop: at 0.55 s the container hangs over the pan, at 1.05 s it is tipped and
    // pouring, at 2.05 s the stream is gone and the sound id is back to -1, meaning none.
    h.advance(0.55f);
    EXPECT_EQ(step->stockContainer->position(), (step->pan->position() + Vec2{50, 240}));
    h.advance(0.5f);
    EXPECT_NEAR(step->stockContainer->rotation(), -45, 0.01f);
    EXPECT_TRUE(step->stockStream->isVisible());
    EXPECT_EQ(step->stockStream->localZOrder(), 1);
    const double poured = whenPlayed(h, "sfx/tuang_air.ogg", t);
    EXPECT_NEAR(poured, t + 1.0, kFrame);
    EXPECT_NE(step->pourSoundId, -1);
    h.advance(1.0f);
    EXPECT_FALSE(step->stockStream->isVisible());
    EXPECT_EQ(step->pourSoundId, -1);
    // The first liquid takes `sauce1` to 0.5 and the second takes it to 1; the third then grows
    // `sauce2` instead.
    EXPECT_FLOAT_EQ(step->sauce1->scaleX(), 0.5f);
    EXPECT_TRUE(step->firstLiquidPoured);

    addToPan(step->butterContainer);
    h.advance(2.1f);
    EXPECT_FLOAT_EQ(step->sauce1->scaleX(), 1.0f);
    addToPan(step->tomatoContainer);
    h.advance(2.1f);
    EXPECT_FLOAT_EQ(step->sauce2->scaleX(), 1.0f);
}

TEST_P(Sauce, ALaterDropChangesWhatAnEarlierDropsPendingSoundPlays) {
    const double t = addToPan(step->tomatoContainer);
    h.advance(0.3f);
    addToPan(step->onionBowl);  // within the tomato's first second
    h.runUntil([&] { return h.time() > t + 1.05; }, 2.0f);
    EXPECT_LT(whenPlayed(h, "sfx/tuang_air.ogg", t), 0);
    // The onion falls at about t + 0.5 and its own sound is due 1.4 s later, near t + 1.9. So the
    // `pindah` heard at t + 1.0 comes from the tomato's pending call, which goes by the latest
    // drop when it fires.
    EXPECT_NEAR(whenPlayed(h, "sfx/pindah.ogg", t), t + 1.0, kFrame);
}

TEST_P(Sauce, TheOnionFreezesInputUntilTheBowlIsBackUprightAndSixteenPiecesLand) {
    const double t = addToPan(step->onionBowl);
    EXPECT_TRUE(step->frozen);
    h.advance(3.4f);
    EXPECT_TRUE(step->frozen);
    h.advance(0.2f);
    EXPECT_FALSE(step->frozen);
    ASSERT_EQ(step->panItems.size(), 16u);
    for (const auto& piece : step->panItems) {
        EXPECT_TRUE(piece->isVisible());
        EXPECT_FLOAT_EQ(piece->scaleX(), 0.75f);
        EXPECT_GE(piece->positionX(), 150);
        EXPECT_LE(piece->positionX(), 350);
        EXPECT_GE(piece->positionY(), 100 + oy());
        EXPECT_LE(piece->positionY(), 200 + oy());
    }
    for (engine::Sprite* p : step->onionPieces)
        EXPECT_FALSE(p->isVisible());
    EXPECT_NEAR(whenPlayed(h, "sfx/pindah.ogg", t), t + 1.4, kFrame);
}

TEST_P(Sauce, TheLastDropsWaitDecidesWhenTheNextPhaseComes) {
    struct Case {
        const char* what;
        bool onionLast;
        float wait;
    };
    for (const Case& c : {Case{"a liquid last", false, 4.0f}, Case{"the onion last", true, 4.5f}}) {
        SCOPED_TRACE(c.what);
        // Each case gets a harness of its own, since the first one leaves its step in phase 2; the
        // fixture's harness stays open beside it and is not advanced.
        GameHarness g(1136, GetParam());
        auto* s = sausagetest::open<Step>(g);
        g.advance(1.1f);
        auto add = [&](engine::Sprite* item) {
            g.drag(item->position(), s->pan->position(), 0.2f);
            return g.time();
        };
        add(s->stockContainer);
        add(s->butterContainer);
        double last = 0;
        if (c.onionLast) {
            add(s->tomatoContainer);
            last = add(s->onionBowl);
        } else {
            add(s->onionBowl);
            g.advance(3.6f);  // the bowl turns back before the next item can be taken
            last = add(s->tomatoContainer);
        }
        EXPECT_TRUE(s->frozen);
        // The count goes back to 0 at the fourth drop, not when the phase changes, so it is ready
        // for phase 2 while the wait still runs.
        EXPECT_EQ(s->addedCount, 0);
        ASSERT_TRUE(g.runUntil([&] { return s->phase == 2; }, 6.0f));
        EXPECT_NEAR(g.time(), last + c.wait, kFrame);
        // The bowl thaws the step as it turns back, before the wait is over.
        EXPECT_EQ(s->frozen, !c.onionLast);
        g.advance(1.05f);
        EXPECT_FALSE(s->frozen);
        EXPECT_EQ(s->bottle->position(), (Vec2{1028, 362 + static_cast<float>(s->offsetY)}));
    }
}

TEST_P(Sauce, TheSecondPhaseAddsItsThreeAndThePanMovesToTheMiddle) {
    firstFour();
    ASSERT_EQ(step->phase, 2);
    const double t = addToPan(step->flourSpoon);
    h.advance(1.3f);
    // Sixteen onion pieces plus the flour, which joins the same list and so is hidden with them
    // when the sauce is done.
    ASSERT_EQ(step->panItems.size(), 17u);
    EXPECT_TRUE(step->panItems.back()->isVisible());
    EXPECT_EQ(step->panItems.back()->position(), (step->sauce1->position() - Vec2{0, 50}));
    EXPECT_NEAR(whenPlayed(h, "sfx/gula.ogg", t), t + 0.7, kFrame);
    const double bottleAt = addToPan(step->bottle);
    h.advance(1.1f);
    EXPECT_NEAR(whenPlayed(h, "sfx/kluk2.ogg", bottleAt), bottleAt + 1.0, kFrame);
    const double last = addToPan(step->pepper);
    ASSERT_TRUE(h.runUntil([&] { return step->phase == 3; }, 5.0f));
    EXPECT_NEAR(h.time(), last + 3.1, kFrame);
    h.advance(1.1f);
    EXPECT_EQ(step->stove->position(), (Vec2{568, 187 + oy()}));
    EXPECT_EQ(step->spatula->position(), (Vec2{155 + 1136 - 868, 171 + oy()}));
    EXPECT_EQ(step->spatula->localZOrder(), 1);
    EXPECT_FALSE(step->frozen);
}

TEST_P(Sauce, StirringCountsOnlyInsideTheBoxAndTakes206MovesThenStepThreeOpens) {
    firstFour();
    nextThree();
    ASSERT_EQ(step->phase, 3);
    h.down(step->spatula->position());
    EXPECT_TRUE(step->draggingSpatula);
    EXPECT_TRUE(step->finishedSauce->isVisible());
    // Outside the box, and on its edges: nothing.
    for (const Vec2 p : {Vec2{300, 250}, Vec2{650, 250}, Vec2{450, 150}, Vec2{450, 375}, Vec2{700, 300}})
        h.move(p + Vec2{0, oy()});
    // The first four points lie on the edges x = 300, x = 650, y = 150 and y = 375, the fifth
    // outside; an alpha still at 255 shows that the edges do not count.
    EXPECT_EQ(step->stirAlpha, 255);
    for (int i = 0; i < 205; ++i)
        h.move(Vec2{400.0f + static_cast<float>(i % 2) * 100, 260 + oy()});
    // Each counted move takes one off the alpha: 255 - 205 = 50 is not yet enough, and the 206th
    // move ends the stirring.
    EXPECT_EQ(step->stirAlpha, 50);
    EXPECT_EQ(step->goNext, 0);
    h.move({450, 260 + oy()});
    EXPECT_EQ(step->goNext, 1);
    EXPECT_EQ(step->sauce1->opacity(), 0);
    EXPECT_EQ(step->spatula->tag(), 100);
    for (const auto& piece : step->panItems)
        EXPECT_FALSE(piece->isVisible());
    h.up({450, 260 + oy()});
    ASSERT_TRUE(h.runUntil(
        [&] { return h.scenesOpened().back() != "SceneMenu3TenderloinSteakBBQSauceStep2"; }, 1.5f));
    EXPECT_EQ(h.scenesOpened().back(), "StandIn:SceneMenu3TenderloinSteakBBQSauceStep3");
    EXPECT_TRUE(h.director().isInTransition());
}

INSTANTIATE_TEST_SUITE_P(Screens, Sauce, ::testing::Values(640, 768));
