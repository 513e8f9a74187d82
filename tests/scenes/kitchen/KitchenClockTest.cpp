/*
 * Tests the kitchen clock in its two looks, fixed to a lid or standing alone: how its parts are
 * built and parented, how it is parked off to the side and slides back, and how the countdown
 * runs. The probe scene adds the parts that have no parent yet and lists the nodes that must
 * slide. The countdown is an action that calls five callbacks in turn, and the test lets two of
 * them start and stop the clock. The ticking sound's id is kept in the step, not in the clock, so
 * starting and stopping both need the step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "scenes/kitchen/KitchenClock.h"
#include "scenes/kitchen/Lid.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Vec2;
using kitchentest::box;
using scenes::KitchenClock;
using testsupport::GameHarness;

namespace {

constexpr Vec2 kLidAt{544, 256}, kDial{545, 271};

std::string imageOf(const engine::Sprite& s) { return s.texture() ? s.texture()->source() : ""; }

// A lid with the clock on it, or a clock standing alone, as the steps build them.
class ClockProbe : public CookingStepScene {
public:
    explicit ClockProbe(KitchenClock::Look look) : CookingStepScene(kitchentest::kProbeRow), look_(look) {}
    engine::Sprite* lid = nullptr;
    KitchenClock::Parts parts;
    KitchenClock clock;

protected:
    void buildStep() override {
        // The lid must exist before the clock is made, because in the on-lid look the face becomes
        // its child.
        auto lidSprite = engine::Sprite::create("gfx/SceneMenu3TenderloinSteakBBQSauceStep1/WadahTutup.png");
        lidSprite->setPosition(kLidAt);
        const bool onLid = look_ == KitchenClock::Look::OnLid;
        // With no place given for the numbers they take the ring's, so on the lid both sit at
        // kDial.
        parts = KitchenClock::make(look_, onLid ? kDial : Vec2{927, 301}, onLid ? kDial : Vec2{929, 328},
                                   std::nullopt, onLid ? lidSprite.get() : nullptr);
        // Moved into the scene after make has used the pointer; from here on the raw pointer
        // returned by addChild stands for the lid.
        lid = addChild(std::move(lidSprite));
        // On the lid the face already has the lid as parent and the hand has the numbers, so
        // adding them here would give them a second parent.
        if (!onLid) addChild(parts.face);
        addChild(parts.ring);
        addChild(parts.numbers);
        if (!onLid) addChild(parts.hand);
        clock.ring = parts.ring.get();
        clock.hand = parts.hand.get();
        if (onLid) {
            // The hand travels with the numbers and the face with the lid. Listing them as well
            // would shift them twice.
            clock.slides = {parts.ring.get(), parts.numbers.get()};
            scenes::Lid::rideWithClock(clock, *lid);
        } else {
            // Standing alone, all four parts are direct children of the step, so each has to be
            // moved itself.
            clock.slides = {parts.face.get(), parts.ring.get(), parts.numbers.get(), parts.hand.get()};
        }
    }

private:
    KitchenClock::Look look_;
};

// openProbe gets just a type and the harness, so each look needs a type that can be built without
// arguments.
struct OnLidProbe : ClockProbe {
    OnLidProbe() : ClockProbe(KitchenClock::Look::OnLid) {}
};
struct StandingProbe : ClockProbe {
    StandingProbe() : ClockProbe(KitchenClock::Look::Standing) {}
};

// A child's position is relative to its parent, so it is converted before being compared with
// screen coordinates. A node without a parent is taken to be in screen space already.
Vec2 onScreen(const engine::Node& n) {
    return n.parent() ? n.parent()->convertToWorldSpace(n.position()) : n.position();
}

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

}  // namespace

TEST(KitchenClockMove, EachLookHasItsImagesAndOnTheLidItsBackRingRidesOnTheLid) {
    struct Case {
        const char* what;
        KitchenClock::Look look;
        const char* face;
        const char* ring;
        const char* numbers;
    };
    const Case cases[] = {
        {"on the lid", KitchenClock::Look::OnLid, "gfx/JamLingkaran1.png", "gfx/JamLingkaran2.png",
         "gfx/JamAngka.png"},
        {"standing", KitchenClock::Look::Standing, "gfx/Jam.png", "gfx/JamLingkaran2B.png",
         "gfx/JamAngkaB.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Sprite lid;
        // Set by hand so that the lid's corner is known: 544 - 220 = 324 and 256 - 145 = 111. A
        // face at (500, 300) on screen therefore belongs at (176, 189) inside the lid.
        lid.setContentSize({440, 290});
        lid.setAnchorPoint({0.5f, 0.5f});
        lid.setPosition(kLidAt);
        auto parts = KitchenClock::make(c.look, {500, 300}, kDial, Vec2{545, 270}, &lid);
        EXPECT_EQ(imageOf(*parts.face), c.face);
        EXPECT_EQ(imageOf(*parts.ring->sprite()), c.ring);
        EXPECT_EQ(imageOf(*parts.numbers), c.numbers);
        EXPECT_EQ(imageOf(*parts.hand), "gfx/JamJarum.png");
        EXPECT_EQ(parts.ring->type(), engine::ProgressBar::Type::Radial);
        EXPECT_FLOAT_EQ(parts.ring->percentage(), 0);
        // The hand is anchored at the middle of its lower edge, so it turns about its foot on the
        // dial.
        EXPECT_EQ(parts.hand->anchorPoint(), (Vec2{0.5f, 0.0f}));
        EXPECT_EQ(parts.ring->position(), kDial);
        EXPECT_EQ(parts.numbers->position(), (Vec2{545, 270}));
        const bool onLid = c.look == KitchenClock::Look::OnLid;
        EXPECT_EQ(parts.face->parent(), onLid ? &lid : nullptr);
        EXPECT_EQ(parts.hand->parent(), onLid ? parts.numbers.get() : nullptr);
        // Either way each keeps its place on screen.
        expectNear(onScreen(*parts.face), {500, 300});
        // The hand belongs at the ring's centre, y 271, even when it is a child of the numbers,
        // which are centred at y 270 here.
        expectNear(onScreen(*parts.hand), kDial);
    }
}

TEST(KitchenClockMove, ParksAndSlidesBackAfterItsWaitWithTheLidLandingFirst) {
    struct Case {
        const char* what;
        float distance;
        float wait;
    };
    for (const Case& c :
         {Case{"parked 900, half a second's wait", 900, 0.5f}, Case{"parked 850, no wait", 850, 0}}) {
        SCOPED_TRACE(c.what);
        GameHarness h;
        auto* step = kitchentest::openProbe<OnLidProbe>(h);
        step->clock.park(c.distance);
        // Parking shifts everything to the right by the same distance: parked 900, the lid goes
        // from x 544 to 1444.
        EXPECT_EQ(step->lid->position(), (kLidAt + Vec2{c.distance, 0}));
        EXPECT_EQ(step->clock.ring->position(), (kDial + Vec2{c.distance, 0}));
        EXPECT_EQ(step->parts.numbers->position(), (kDial + Vec2{c.distance, 0}));
        // The face isn't moved by the clock directly, so this shows that it really came along on
        // the lid.
        expectNear(onScreen(*step->parts.face), kDial + Vec2{c.distance, 0});

        int landed = 0;
        step->clock.slideIn(c.wait, [&] { ++landed; });
        h.advance(c.wait);
        // At 900 per second the lid moves 15 in one frame, so the tolerance lets the slide be one
        // frame under way. The case without a wait advances by 0 and must still be parked.
        EXPECT_NEAR(step->lid->positionX(), kLidAt.x + c.distance, 15.0f) << "still waiting";
        h.advance(0.5f);
        // Half of the one-second slide is over, so half the distance is left: 544 + 450 = 994 when
        // parked 900.
        EXPECT_NEAR(step->lid->positionX(), kLidAt.x + c.distance / 2, 15.0f);
        EXPECT_EQ(landed, 0);
        h.advance(0.5f);
        // The callback must come once for the whole clock, not once for each sliding node.
        EXPECT_EQ(landed, 1);
        // No slide may outlast the landing, since a leftover action could still move a part after
        // the callback.
        for (engine::Node* n : step->clock.slides)
            EXPECT_FALSE(n->hasRunningAction());
        expectNear(step->lid->position(), kLidAt);
        expectNear(step->clock.ring->position(), kDial);
        expectNear(onScreen(*step->parts.face), kDial);
        expectNear(onScreen(*step->parts.hand), kDial);
    }
}

TEST(KitchenClockMove, TheCountdownTicksForFiveSecondsRingsAndClosesASecondLater) {
    struct Case {
        const char* what;
        float leadIn;
        bool freezes;
    };
    for (const Case& c : {Case{"lead-in 1.5 s", 1.5f, false}, Case{"lead-in 1 s, freezing", 1.0f, true}}) {
        SCOPED_TRACE(c.what);
        GameHarness h;
        auto* step = kitchentest::openProbe<StandingProbe>(h);
        step->clock.freezes = c.freezes;
        // Cleared so that the check after the lead-in shows what start did: it freezes the step if
        // the clock asks for it and otherwise leaves it alone.
        step->frozen = false;
        h.clearEvents();
        std::vector<std::pair<std::string, double>> calls;
        const double t0 = h.time();
        // Stores each callback's time counted from the moment the countdown is run.
        auto note = [&](const char* what) { calls.emplace_back(what, h.time() - t0); };
        // The callbacks refer to locals of this loop round, so all of them must have run before it
        // ends. The last is due at lead-in + 6 s, and the advances below add up to lead-in + 6.55
        // s.
        step->runAction(KitchenClock::countdown(c.leadIn, {.bringIn = [&] { note("in"); },
                                                           .start =
                                                               [&] {
                                                                   note("start");
                                                                   step->clock.start(*step);
                                                               },
                                                           .stop =
                                                               [&] {
                                                                   note("stop");
                                                                   KitchenClock::stop(*step);
                                                               },
                                                           .bell = [&] { note("bell"); },
                                                           .close = [&] { note("close"); }}));
        h.advance(c.leadIn + 0.05f);
        EXPECT_EQ(step->frozen, c.freezes);
        // Anything but -1 means that a loop sound is playing, here the ticking begun by start.
        EXPECT_NE(step->loopSoundId, -1);
        h.advance(2.5f);
        // 2.55 s of 5 s have passed, so the ring is at about 51 percent and the hand at about 184
        // degrees. One percent is 3.6 degrees, which is why the hand's tolerance is wider.
        EXPECT_NEAR(step->clock.ring->percentage(), 50, 2);
        EXPECT_NEAR(step->clock.hand->rotation(), 180, 7);
        h.advance(4.0f);
        EXPECT_FLOAT_EQ(step->clock.ring->percentage(), 100);
        // The hand stays at a full 360 degrees instead of returning to 0, in step with the full
        // ring.
        EXPECT_NEAR(step->clock.hand->rotation(), 360, 0.01f);
        EXPECT_EQ(step->loopSoundId, -1);

        // One frame and a millisecond for rounding, since callbacks run on frames and not between
        // them.
        const double frame = 1.0 / 60 + 1e-3;
        ASSERT_EQ(calls.size(), 5u);
        // The first callback has no wait, but runs on the first frame after the action starts.
        // Stop and bell share one time, so their order is checked by name.
        const std::pair<const char*, double> expected[] = {{"in", 1.0 / 60},
                                                           {"start", c.leadIn},
                                                           {"stop", c.leadIn + 5},
                                                           {"bell", c.leadIn + 5},
                                                           {"close", c.leadIn + 6}};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(calls[i].first, expected[i].first);
            EXPECT_NEAR(calls[i].second, expected[i].second, frame) << calls[i].first;
        }
        const auto started = h.eventsOf("sfx");
        const auto ticking = std::find_if(started.begin(), started.end(),
                                          [](const auto& e) { return e["name"] == "sfx/waktuOven.ogg"; });
        ASSERT_NE(ticking, started.end());
        EXPECT_TRUE((*ticking)["loop"].get<bool>());
        const auto stops = h.eventsOf("sfx_stop");
        ASSERT_EQ(stops.size(), 1u);
        // Matching handles prove that the sound stopped is the ticking itself and not some other
        // one.
        EXPECT_EQ(stops[0]["handle"], (*ticking)["handle"]);
    }
}

TEST(KitchenClockMove, StartingWhileALoopPlaysKeepsThatLoopAndStoppingTwiceIsHarmless) {
    GameHarness h;
    auto* step = kitchentest::openProbe<StandingProbe>(h);
    // The step has a single loop id. With another loop already in it, start must neither replace
    // that loop nor lose its id, or the loop could no longer be stopped.
    step->startLoopSound("sfx/selai");
    const int first = step->loopSoundId;
    step->clock.start(*step);
    EXPECT_EQ(step->loopSoundId, first);
    KitchenClock::stop(*step);
    // The first stop has set the id to -1, so this one must not send another stop event; the count
    // below stays at 1.
    KitchenClock::stop(*step);
    EXPECT_EQ(step->loopSoundId, -1);
    EXPECT_EQ(h.eventsOf("sfx_stop").size(), 1u);
}
