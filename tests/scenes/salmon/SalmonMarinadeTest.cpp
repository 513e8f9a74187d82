#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/MenuItem.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep1.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using Step = SceneMenu4SalmonBBQwithLemonSauceStep1;
using testsupport::GameHarness;

namespace {

class SalmonMarinade : public ::testing::Test {
protected:
    // Runs after the member initialisers, so the step is already open when the harness takes its
    // first step.
    SalmonMarinade() { h.step(); }

    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu4SalmonBBQwithLemonSauceStep2">();
    sausagetest::StandIn restaurant = sausagetest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);

    void onContainer(engine::Sprite* item) {
        h.drag(item->position(), step->containerBack->position(), 0.2f);
    }
    void soy() { onContainer(step->soyBottle); }
    void wine() { onContainer(step->wineGlass); }
    void slices(std::initializer_list<int> order) {
        for (int i : order)
            onContainer(step->slices[static_cast<std::size_t>(i)]);
    }
};

}  // namespace

// offsetY is half the height beyond 640: a 768 window gives (768 - 640) / 2 = 64.
struct MarinadeScreen {
    int windowHeight;
    float offsetY;
};

void PrintTo(const MarinadeScreen& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

class SalmonMarinadeLayout : public ::testing::TestWithParam<MarinadeScreen> {};

TEST_P(SalmonMarinadeLayout, TheFishWaitsInItsContainerAndTheLidAndClockAreParked) {
    auto next = sausagetest::standInFor<"SceneMenu4SalmonBBQwithLemonSauceStep2">();
    GameHarness h(1136, GetParam().windowHeight);
    Step* step = sausagetest::open<Step>(h);
    const float oy = GetParam().offsetY;
    EXPECT_EQ(step->containerBack->position(), (Vec2{383, 125 + oy}));
    EXPECT_EQ(GameHarness::centreOf(*step->salmon), (Vec2{387, 125 + oy}));
    EXPECT_EQ(step->salmon->parent(), step->containerBack);
    EXPECT_FALSE(step->soyOnFish->isVisible());
    EXPECT_FALSE(step->wineMarinade->isVisible());
    EXPECT_EQ(step->wineStream->localZOrder(), 2);
    EXPECT_EQ(step->containerFront->position(), (Vec2{383, 14 + oy}));
    EXPECT_EQ(step->lid->position(), (Vec2{569 + 850, 240 + oy}));
    EXPECT_EQ(step->clockRing->position(), (Vec2{570 + 850, 271 + oy}));
    EXPECT_EQ(step->clockDigits->position(), (Vec2{570 + 850, 270 + oy}));
    EXPECT_EQ(step->soyBottle->position(), (Vec2{798, 263 + oy}));
    EXPECT_EQ(step->slices[2]->position(), (Vec2{1056, 347 + oy}));
    EXPECT_EQ(step->wineGlass->position(), (Vec2{973, 129 + oy}));
    EXPECT_EQ(step->wineGlass->localZOrder(), 1);
    EXPECT_EQ(GameHarness::centreOf(*step->wine), (Vec2{973, 125 + oy}));
    const Vec2 targets[5] = {{425, 150}, {200, 100}, {525, 200}, {460, 50}, {250, 250}};
    for (std::size_t n = 0; n < 5; ++n)
        EXPECT_EQ(step->lemonTargets[n], targets[n] + Vec2(0, oy)) << "slice placed " << n + 1;
    EXPECT_FLOAT_EQ(step->clockRing->percentage(), 0);

    // The rest of the table, read from the tree as drawn.
    const std::string d = "gfx/SceneMenu4SalmonBBQwithLemonSauceStep1/";
    std::vector<testsupport::Placed> table = {
        {d + "Bumbu1.png", {387, 150}, 1, false},
        {d + "KejapTuang.png", {387, 150}, 1, false},
        {d + "WadahTutup.png", {569 + 850, 240}, 1, true, 1},
        {d + "KecapBayangan.png", {793, 117}},
        {d + "JerukWadahBelakang.png", {985, 304}},
        {d + "JerukWadahDepan.png", {985, 272}},
        {d + "WineBayangan.png", {972, 65}},
        {d + "WineWadahDepan.png", {973, 98}},
        {"gfx/JamLingkaran1.png", {570 + 850, 271}},
        {"gfx/JamJarum.png", {570 + 850, 271}},
    };
    for (Vec2 slice : {Vec2{917, 343}, Vec2{985, 343}, Vec2{1019, 299}, Vec2{951, 306}})
        table.push_back({d + "JerukPotong.png", slice});
    testsupport::expectPlaced(*step, table, oy);
}

INSTANTIATE_TEST_SUITE_P(Screens, SalmonMarinadeLayout,
                         ::testing::Values(MarinadeScreen{640, 0}, MarinadeScreen{768, 64}));

TEST_F(SalmonMarinade, AMissPutsTheItemBackAtOnceWithItsShadow) {
    for (engine::Sprite* item : {step->soyBottle, step->wineGlass, step->slices[1]}) {
        // Taken before the drag and compared right after it without advancing time, so a glide
        // home would fail.
        const Vec2 home = item->position();
        h.drag(home, {700, 560}, 0.2f);
        EXPECT_EQ(item->position(), home);
    }
    EXPECT_TRUE(step->soyShadow->isVisible());
    EXPECT_TRUE(step->wineShadow->isVisible());
    const auto& kids = step->children();
    // Index among the children, which decides what is drawn over what at equal z-order.
    const auto at = [&](const engine::Node* n) {
        return std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == n; }) -
               kids.begin();
    };
    EXPECT_GT(at(step->lemonBowlFront), at(step->slices[1])) << "the bowl's front over the slice again";
    EXPECT_EQ(step->doneCount, 0);
    EXPECT_EQ(step->lemonCount, 0);
}

TEST_F(SalmonMarinade, SlicesLandInPlacingOrderTurnedByTheirOwnIndex) {
    // The target follows the placing order, the angle the slice's own index at 20 degrees each:
    // slice 3 comes first, so it takes target 0 at 3 * 20 = 60.
    slices({3, 0, 4});
    h.advance(1.05f);
    EXPECT_EQ(step->slices[3]->position(), step->lemonTargets[0]);
    EXPECT_EQ(step->slices[0]->position(), step->lemonTargets[1]);
    EXPECT_EQ(step->slices[4]->position(), step->lemonTargets[2]);
    EXPECT_FLOAT_EQ(step->slices[3]->rotation(), 60);
    EXPECT_FLOAT_EQ(step->slices[0]->rotation(), 0);
    EXPECT_FLOAT_EQ(step->slices[4]->rotation(), 80);
    EXPECT_EQ(step->slices[3]->tag(), Step::kUsed);
    // A placed slice is never picked again.
    h.drag(step->slices[3]->position(), {700, 560}, 0.2f);
    EXPECT_EQ(step->slices[3]->position(), step->lemonTargets[0]);
    slices({1, 2});
    // Checked before time advances: the fifth drop completes the addition, not its landing.
    EXPECT_EQ(step->doneCount, 1) << "five slices count as one addition";
    h.advance(1.1f);
    EXPECT_GT(step->lemonBowlBack->positionX(), 1136);
}

TEST_F(SalmonMarinade, TheSoySweepsTheFishAndTheWineEmptiesLevelByLevel) {
    soy();
    EXPECT_EQ(step->soyBottle->tag(), Step::kUsed);
    h.down(step->soyBottle->position());  // pouring: not picked again
    EXPECT_FALSE(step->draggingSoy);
    h.up(step->soyBottle->position());
    h.advance(1.0f);
    EXPECT_EQ(step->soyBottle->rotation(), -135);
    h.advance(2.05f);
    EXPECT_TRUE(step->soyOnFish->isVisible());
    wine();
    // Times add up from the wine drop: level 2 by 0.65 s, level 3 by 1.1 s, and level 4, the empty
    // glass, by 2.15 s.
    h.advance(0.65f);
    EXPECT_EQ(step->wineLevel, 2);
    EXPECT_EQ(step->wine->position(), (step->wineHome + Vec2{-7, -5}));
    EXPECT_EQ(step->wine->rotation(), 75);
    h.advance(0.45f);
    EXPECT_TRUE(step->wineStream->isVisible());
    EXPECT_EQ(step->wineStream->localZOrder(), 1);
    EXPECT_EQ(step->wineLevel, 3);
    h.advance(1.05f);
    EXPECT_EQ(step->wineLevel, 4);
    EXPECT_FALSE(step->wine->isVisible());
    EXPECT_FALSE(step->wineStream->isVisible());
    EXPECT_TRUE(step->wineMarinade->isVisible());
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/tuang_air.ogg"));
    h.advance(3.0f);
    EXPECT_GT(step->soyBottle->positionX(), 1136);
    EXPECT_GT(step->wineGlass->positionX(), 1136);
}

TEST_F(SalmonMarinade, TheLastAdditionSetsTheWaitBeforeTheContainerMoves) {
    struct Case {
        const char* what;
        int last;  // 0 soy, 1 wine, 2 slices
        float wait;
    };
    for (const Case c :
         {Case{"soy last", 0, 5.0f}, Case{"wine last", 1, 4.0f}, Case{"slices last", 2, 1.0f}}) {
        SCOPED_TRACE(c.what);
        GameHarness g;
        Step* s = sausagetest::open<Step>(g);
        g.step();
        const auto add = [&](int which) {
            if (which == 2) {
                for (auto* slice : s->slices)
                    g.drag(slice->position(), s->containerBack->position(), 0.2f);
            } else {
                engine::Sprite* item = which == 0 ? s->soyBottle : s->wineGlass;
                g.drag(item->position(), s->containerBack->position(), 0.2f);
            }
        };
        for (int which = 0; which < 3; ++which)
            if (which != c.last) add(which);
        // Longer than the longest wait of 5 s, so the two earlier additions have finished pouring
        // and only the last one sets the timing.
        g.advance(5.5f);
        add(c.last);
        const double t0 = g.time();
        // Advances to a moment counted from the last drop, so small overshoots do not add up from
        // one check to the next.
        const auto until = [&](double t) { g.advance(static_cast<float>(t0 + t - g.time())); };
        EXPECT_TRUE(s->frozen);
        EXPECT_EQ(s->goNext, 1);
        // Brackets the start of the move: with soy last the container is still at home at 4.95 s
        // and in the middle by 5.55 s.
        until(c.wait - 0.05);
        EXPECT_EQ(s->containerBack->position(), (Vec2{383, 125}));
        until(c.wait + 0.55);
        EXPECT_EQ(s->containerBack->position(), (Vec2{568, 200}));
        EXPECT_EQ(s->phase, Step::kResting);
        until(c.wait + 1.55);
        EXPECT_EQ(s->lid->position(), (Vec2{569, 240}));
        EXPECT_EQ(sausagetest::loopsStarted(g, "sfx/waktuOven.ogg"), 1);
        until(c.wait + 6.55);
        EXPECT_FLOAT_EQ(s->clockRing->percentage(), 100);
        EXPECT_FALSE(sausagetest::loopStillPlaying(g, "sfx/waktuOven.ogg"));
        EXPECT_TRUE(g.runUntil(
            [&] { return g.scenesOpened().back() == "StandIn:SceneMenu4SalmonBBQwithLemonSauceStep2"; },
            1.1f));
        // The scene opens 7.5 s after the wait: 12.5 s for soy last, 11.5 s for wine, 8.5 s for
        // slices.
        EXPECT_NEAR(g.time() - t0, c.wait + 7.5, 0.1);
    }
}

TEST_F(SalmonMarinade, TheRestRunsOnceEvenWhenTheDialogThawsTheStep) {
    slices({0, 1, 2, 3, 4});
    wine();
    h.advance(4.5f);
    soy();
    // The dialog's No clears the freeze; touches before the clock comes must not start it again.
    step->ButtonMenuCallback(step->buttonMenu);
    step->ButtonNoCallback(step->buttonNo);
    for (int i = 0; i < 3; ++i)
        h.tap({700, 560});
    // Past the 5 s wait for soy and the 1.55 s in which the container, lid and clock move.
    h.advance(7.0f);
    EXPECT_EQ(step->lid->position(), (Vec2{569, 240})) << "the lid and clock came in once";
    EXPECT_EQ(step->clockRing->position(), (Vec2{570, 271}));
    // A rest started again by a tap would add a second start of this loop.
    EXPECT_EQ(sausagetest::loopsStarted(h, "sfx/waktuOven.ogg"), 1);
    // With the clock in, no touch moves anything.
    h.drag(step->lid->position(), {900, 500}, 0.2f);
    EXPECT_EQ(step->lid->position(), (Vec2{569, 240}));
    h.advance(5.6f);
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/waktuOven.ogg"));
    const auto opened = h.scenesOpened();
    // Counts over the whole list, since looking at the last entry alone would not show a second
    // opening.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "StandIn:SceneMenu4SalmonBBQwithLemonSauceStep2"), 1);
}
