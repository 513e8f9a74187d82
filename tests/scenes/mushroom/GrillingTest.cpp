#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/render/TextureCache.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep3.h"
#include "tests/scenes/mushroom/MushroomTestSupport.h"

using engine::Vec2;
using mushroomtest::imageOf;
using mushroomtest::onScreen;
using testsupport::GameHarness;
using Grill = SceneMenu2SpicyMushro0mBBQStep3;

namespace {

// A timed call may come a frame early when input started it.
constexpr double kFrame = 1.5 / 60;
// Where the three skewers stand on the grill.
constexpr float kGrillSkewerX[3] = {358, 568, 793};

// The mushrooms are children of the skewer, so their own position is local to it. Going through
// the parent gives a point that can be tapped, and it must be taken anew once the skewer has
// moved.
Vec2 mushroomAt(const Grill& g, int k, int j) { return onScreen(*g.mushrooms[k][j]); }

// Gathers the four cooked looks of skewer k, the pepper's and those of its three mushrooms, so one
// loop can check that they brown together. The pointers are borrowed from the scene and are valid
// only while it lives.
std::vector<const engine::Sprite*> overlaysOf(const Grill& g, int k) {
    std::vector<const engine::Sprite*> out{g.pepperOverlays[k]};
    for (const engine::Sprite* o : g.mushroomOverlays[k])
        out.push_back(o);
    return out;
}

class MushroomGrill : public ::testing::Test {
protected:
    // Takes the place of the restaurant screen, so leaving the grill shows up in scenesOpened as
    // StandIn:SceneRestaurant.
    sausagetest::StandIn restaurant = mushroomtest::standInFor<"SceneRestaurant">();

    // Turns skewer k once, from the tap to the end of the turn.
    static void turn(GameHarness& h, Grill* g, int k) {
        // The tap aims at the middle mushroom. It turns the skewer only while no other turn is
        // running and the skewer's ring is showing; otherwise nothing happens and nothing fails
        // here, so callers must keep to that order.
        h.tap(mushroomAt(*g, k, 1));
        h.advance(0.9f);
    }
    // Turns every skewer twice; returns the game time of the last tap's touch end.
    static double turnAll(GameHarness& h, Grill* g) {
        h.advance(0.1f);
        for (int k = 0; k < 3; ++k)
            turn(h, g, k);
        // Skewer 2 was tapped last, 0.9 s ago, so 1.2 s more makes 2.1 s and even its ring is
        // showing again.
        h.advance(1.2f);  // the rings are back 2 s after each first turn
        for (int k = 0; k < 2; ++k)
            turn(h, g, k);
        h.tap(mushroomAt(*g, 2, 1));
        return h.time();
    }
};

}  // namespace

TEST_F(MushroomGrill, ThreeSkewersStandOnTheGrillWithTheirRingsRunningAndTheResultHidden) {
    for (int height : {640, 768}) {
        SCOPED_TRACE(height);
        GameHarness h(1136, height);
        const float oy = height == 768 ? 64 : 0;
        Grill* g = mushroomtest::open<Grill>(h);
        EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"logEvent"}));
        EXPECT_TRUE(h.eventsOf("music").empty()) << "the previous step's music plays on";
        EXPECT_EQ(imageOf(*g->background), "gfx/BG2.jpg");
        EXPECT_FALSE(g->servingPlate->isVisible());
        const float mushroomX[3] = {352, 565, 786};
        const float mushroomY[3] = {328, 237, 146};
        const float hintX[3] = {363, 578, 788};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(g->skewers[k]->position(), (Vec2{kGrillSkewerX[k], 223 + oy}));
            EXPECT_EQ(onScreen(*g->skewerTips[k]), (Vec2{kGrillSkewerX[k], 41 + oy}));
            EXPECT_EQ(onScreen(*g->pepperOverlays[k]), onScreen(*g->peppers[k]));
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(mushroomAt(*g, k, j), (Vec2{mushroomX[k], mushroomY[j] + oy}));
                EXPECT_EQ(onScreen(*g->mushroomOverlays[k][j]), mushroomAt(*g, k, j));
            }
            for (const engine::Sprite* o : overlaysOf(*g, k))
                EXPECT_EQ(o->opacity(), 0);
            // Pepper, its look, three mushrooms with theirs, the handle last.
            ASSERT_EQ(g->skewers[k]->childCount(), 9u);
            EXPECT_EQ(g->skewers[k]->children().back().get(), g->skewerTips[k]);
            EXPECT_EQ(imageOf(*g->peppers[k]),
                      "gfx/SceneMenu2SpicyMushro0mBBQStep3/Paprika" + std::to_string(k + 1) + ".png");
            EXPECT_EQ(g->hintRings[k]->position(), (Vec2{hintX[k], 63 + oy}));
            EXPECT_TRUE(g->hintRings[k]->isVisible());
            EXPECT_TRUE(g->hintMarkers[k]->isVisible());
        }
        // Neighbouring mushrooms must not overlap, or a tap could take the wrong skewer.
        EXPECT_LT(g->mushrooms[0][0]->boundingBox().maxX() - g->skewers[0]->positionX(),
                  mushroomAt(*g, 1, 0).x - g->mushrooms[1][0]->contentSize().width / 2 - kGrillSkewerX[0]);
        EXPECT_LT(g->mushrooms[0][0]->contentSize().width, 213);
        // The dialog comes over the result, and the result over the grill.
        EXPECT_EQ(g->resultPanel->localZOrder(), 2);
        EXPECT_EQ(g->dialogPanel->localZOrder(), 7);
        EXPECT_EQ(g->dialogOverlay->localZOrder(), 7);
        EXPECT_EQ(g->menuHolder->localZOrder(), 2);
        EXPECT_EQ(g->dialogHolder->localZOrder(), 7);
        // The menu holds OK first, then the menu button.
        ASSERT_EQ(g->menuHolder->childCount(), 2u);
        EXPECT_EQ(g->menuHolder->children()[0].get(), g->buttonOk);
        EXPECT_EQ(g->menuHolder->children()[1].get(), g->buttonMenu);

        h.advance(0.5f);
        EXPECT_NEAR(g->hintRings[0]->percentage(), 50, 3);
        EXPECT_NEAR(g->hintMarkers[0]->rotation(), 180, 8);
        h.advance(0.6f);
        EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/menu1_step3.ogg"}));
        EXPECT_TRUE(g->coals->hasRunningAction());
    }
}

TEST_F(MushroomGrill, TapsOffAMushroomOnAHiddenRingOrDuringATurnTurnNothing) {
    GameHarness h;
    Grill* g = mushroomtest::open<Grill>(h);
    h.advance(0.1f);
    const Vec2 stickBetween{kGrillSkewerX[0], (328 + 237) / 2.0f};
    for (Vec2 p : {onScreen(*g->peppers[0]), stickBetween, onScreen(*g->skewerTips[1]), Vec2{1000, 500}}) {
        h.tap(p);
        EXPECT_EQ(g->flipCount, (std::array<int, 3>{0, 0, 0})) << p.x << "," << p.y;
    }

    h.tap(mushroomAt(*g, 0, 2));
    EXPECT_TRUE(g->frozen);
    EXPECT_EQ(g->flipCount, (std::array<int, 3>{1, 0, 0}));
    // Mid-turn: refused, and not remembered for later.
    h.tap(mushroomAt(*g, 1, 1));
    h.advance(0.9f);
    EXPECT_FALSE(g->frozen);
    // Skewer 1 is still at zero after the thaw, which shows that the refused tap was dropped and
    // not queued.
    EXPECT_EQ(g->flipCount, (std::array<int, 3>{1, 0, 0}));
    // Its ring is away for 2 s from the tap.
    h.tap(mushroomAt(*g, 0, 1));
    EXPECT_EQ(g->flipCount, (std::array<int, 3>{1, 0, 0}));
    h.advance(1.1f);
    EXPECT_TRUE(g->hintRings[0]->isVisible());
    h.tap(mushroomAt(*g, 0, 1));
    EXPECT_EQ(g->flipCount, (std::array<int, 3>{2, 0, 0}));
}

TEST_F(MushroomGrill, EachTurnMirrorsTheSkewerEdgeOnAndBrownsItTo100ThenTo255) {
    GameHarness h;
    Grill* g = mushroomtest::open<Grill>(h);
    h.advance(0.1f);
    struct Turn {
        bool flipped;
        std::uint8_t opacity;
    };
    for (const Turn& t : {Turn{true, Grill::kHalfDone}, Turn{false, Grill::kDone}}) {
        SCOPED_TRACE(t.flipped ? "first turn" : "second turn");
        h.clearEvents();
        h.tap(mushroomAt(*g, 1, 0));
        const double t0 = h.time();
        h.advance(0.45f);
        EXPECT_NEAR(g->skewers[1]->scaleY(), 1.1, 0.02);
        EXPECT_EQ(g->pepperOverlays[1]->opacity(), t.flipped ? 0 : Grill::kHalfDone);
        ASSERT_TRUE(h.runUntil([&] { return g->skewers[1]->isFlippedX() == t.flipped; }, 0.3f));
        EXPECT_NEAR(h.time() - t0, 0.6, kFrame);
        EXPECT_NEAR(g->skewers[1]->scaleX(), 0, 1e-5);
        for (const auto& child : g->skewers[1]->children())
            EXPECT_EQ(static_cast<const engine::Sprite*>(child.get())->isFlippedX(), t.flipped);
        for (const engine::Sprite* o : overlaysOf(*g, 1))
            EXPECT_EQ(o->opacity(), t.opacity);
        EXPECT_FALSE(g->selectedSkewer.has_value());
        EXPECT_EQ(g->pepperOverlays[0]->opacity(), 0) << "the others stay raw";
        ASSERT_TRUE(h.runUntil([&] { return !g->frozen; }, 0.5f));
        EXPECT_NEAR(h.time() - t0, 0.85, kFrame);
        EXPECT_FLOAT_EQ(g->skewers[1]->scale(), 1);
        EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/pindah.ogg"}));
        if (t.flipped) {
            EXPECT_FALSE(g->hintRings[1]->isVisible());
            EXPECT_FALSE(g->hintMarkers[1]->isVisible());
            // The fill went on while the ring was away.
            ASSERT_TRUE(h.runUntil([&] { return g->hintRings[1]->isVisible(); }, 1.5f));
            EXPECT_NEAR(h.time() - t0, 2.0, kFrame);
            EXPECT_TRUE(g->hintMarkers[1]->isVisible());
            EXPECT_TRUE(g->hintRings[1]->hasRunningAction());
        }
    }
    // Done: the hint is gone for good.
    h.advance(3.0f);
    EXPECT_FALSE(g->hintRings[1]->isVisible());
    EXPECT_FALSE(g->hintMarkers[1]->hasRunningAction());
    EXPECT_FALSE(g->hintRings[1]->hasRunningAction());
    EXPECT_TRUE(g->hintRings[0]->isVisible());
}

TEST_F(MushroomGrill, ATouchAfterTheDialogThawsATurnNeitherTurnsAgainNorBrownsTheWrongSkewer) {
    GameHarness h;
    Grill* g = mushroomtest::open<Grill>(h);
    h.advance(0.1f);
    h.tap(mushroomAt(*g, 2, 1));
    // The dialog opens and closes before the turn reaches its mirror.
    g->ButtonMenuCallback(g->buttonMenu);
    g->ButtonNoCallback(g->buttonNo);
    // Closing the dialog clears frozen although skewer 2 is still turning, so the scene now
    // accepts another tap in the middle of that turn and two turns overlap.
    EXPECT_FALSE(g->frozen);
    h.tap({1000, 560});
    h.tap(mushroomAt(*g, 0, 1));
    h.advance(1.0f);
    EXPECT_EQ(g->flipCount, (std::array<int, 3>{1, 0, 1}));
    for (const engine::Sprite* o : overlaysOf(*g, 2))
        EXPECT_EQ(o->opacity(), Grill::kHalfDone);
    for (const engine::Sprite* o : overlaysOf(*g, 0))
        EXPECT_EQ(o->opacity(), Grill::kHalfDone);
    EXPECT_EQ(g->pepperOverlays[1]->opacity(), 0);
}

TEST_F(MushroomGrill, FiveTurnsDoNotFinishTheSixthLaysTheSkewersOnThePlateAndShowsTheResult) {
    GameHarness h(1136, 768);
    Grill* g = mushroomtest::open<Grill>(h);
    h.advance(0.1f);
    for (int k = 0; k < 3; ++k)
        turn(h, g, k);
    h.advance(1.2f);
    turn(h, g, 0);
    turn(h, g, 1);
    // Skewer 2 has turned only once. Three seconds is twice the 1.5 s that the ending takes to
    // bring the plate, so a step that finished too early would show it here.
    h.advance(3.0f);
    EXPECT_TRUE(g->buttonMenu->isEnabled());
    EXPECT_TRUE(g->grillTop->isVisible());
    EXPECT_TRUE(g->confetti.empty());

    h.clearEvents();
    h.tap(mushroomAt(*g, 2, 1));
    const double t0 = h.time();
    EXPECT_FALSE(g->buttonMenu->isEnabled());
    ASSERT_TRUE(h.runUntil([&] { return g->servingPlate->isVisible(); }, 2.0f));
    EXPECT_NEAR(h.time() - t0, 1.5, kFrame);
    for (const engine::Sprite* s : {g->grillTop, g->coals, g->grillBase})
        EXPECT_FALSE(s->isVisible());
    // The skewers land 85 apart, at x 443, 528 and 613. Two turns have mirrored each of them
    // twice, so they lie unflipped.
    const float dx[3] = {-125, -40, 45};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(g->skewers[k]->position(), (Vec2{568 + dx[k], 183 + 64}));
        EXPECT_FLOAT_EQ(g->skewers[k]->scale(), 0.75f);
        EXPECT_FALSE(g->skewers[k]->isFlippedX());
    }
    EXPECT_EQ(imageOf(*g->background), "gfx/SceneFinish/BGFinish2.jpg");
    EXPECT_TRUE(g->frozen);
    ASSERT_EQ(g->confetti.size(), 75u);
    for (const engine::Sprite* c : g->confetti) {
        EXPECT_GE(c->positionY(), 640) << "no offsetY";
        EXPECT_LE(c->positionY(), 2560);
        EXPECT_EQ(c->localZOrder(), 3);
    }
    ASSERT_TRUE(h.runUntil([&] { return g->resultPanel->isVisible(); }, 6.0f));
    EXPECT_NEAR(h.time() - t0, 6.5, kFrame);
    EXPECT_FLOAT_EQ(g->buttonMenu->positionX(), 57 - 200);
    h.advance(2.0f);
    // Times count from the sixth tap. A sound that did not play gives -1 - t0, which is negative
    // and fails the comparison.
    const auto at = [&](const std::string& name) { return mushroomtest::firstTimeOf(h, name, t0) - t0; };
    EXPECT_NEAR(at("sfx/applause.ogg"), 1.5, kFrame);
    EXPECT_NEAR(at("sfx/general_ready_to_serve.ogg"), 4.5, kFrame);
    const std::string result = "sfx/result_" + std::to_string(g->resultNumber) + ".ogg";
    EXPECT_NEAR(at(result), 6.5, kFrame);
    EXPECT_EQ(imageOf(*g->resultText),
              "gfx/SceneFinish/ResultsText" + std::to_string(g->resultNumber) + ".png");
    const auto music = h.eventsOf("music");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back()["name"], "sfx/gameplay4.ogg");
}

TEST_F(MushroomGrill, OkServesTheCustomerAndYesSendsThemAway) {
    struct Case {
        bool ok;
        bool seatKept;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.ok ? "OK" : "Yes");
        GameHarness h;
        // These globals outlast a scene, so they are set again for each case before the scene
        // opens. Entry 3 of kursiPelanggan starts as true: OK must leave it so, while Yes must
        // clear it.
        CustomVar::idxSelectedPelanggan = 3;
        CustomVar::kursiPelanggan[3] = true;
        CustomVar::callerScene = 7;
        Grill* g = mushroomtest::open<Grill>(h);
        if (c.ok) {
            turnAll(h, g);
            // The button must be visible and at rest, because the tap below aims at its position.
            // The 9 s limit covers the 6.5 s until the result appears.
            ASSERT_TRUE(h.runUntil(
                [&] { return g->buttonOk->isVisible() && !g->buttonOk->hasRunningAction(); }, 9.0f));
        } else {
            h.back();
            h.advance(1.1f);
            // The dialog's targets leave offsetY out here.
            EXPECT_EQ(g->dialogPanel->position(), (Vec2{556, 291}));
        }
        // An image goes into the cache just before the tap, so the size of zero afterwards shows
        // that leaving emptied it.
        engine::TextureCache::shared().load("gfx/Ceklis.png");
        h.clearEvents();
        h.tap(c.ok ? g->buttonOk->position() : g->buttonYes->position());
        EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"showCloseAdsMust"}));
        EXPECT_EQ(engine::TextureCache::shared().size(), 0u);
        h.advance(0.6f);
        EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"StandIn:SceneRestaurant"}));
        EXPECT_EQ(CustomVar::kursiPelanggan[3], c.seatKept);
        EXPECT_EQ(CustomVar::callerScene, 7) << "this dish hands nothing to the plating screen";
        const auto music = h.eventsOf("music");
        ASSERT_FALSE(music.empty());
        EXPECT_EQ(music.back()["name"], "sfx/theme.ogg");
    }
}
