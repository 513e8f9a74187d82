#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/MenuItem.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep2.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using Step = SceneMenu4SalmonBBQwithLemonSauceStep2;
using testsupport::GameHarness;

namespace {

class SalmonSauce : public ::testing::Test {
protected:
    // The jug arrives half a second after the bottle and is in place by 1.55 s; touching earlier
    // could find it still moving.
    SalmonSauce() { h.advance(1.6f); }  // bottle and jug have come in

    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu4SalmonBBQwithLemonSauceStep3">();
    sausagetest::StandIn restaurant = sausagetest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);

    // jugFront's position is relative to the jug, so the jug does the conversion; this also stays
    // right when the jug moves.
    Vec2 jugFrontOnScreen() const { return step->lemonJug->convertToWorldSpace(step->jugFront->position()); }
    void pourLemon() { h.drag(jugFrontOnScreen(), step->bowlBack->position(), 0.2f); }
    void pourSauce() { h.drag(step->sauceBottle->position(), step->bowlBack->position(), 0.2f); }
};

}  // namespace

struct SauceScreen {
    int windowHeight;
    float offsetY;
};

void PrintTo(const SauceScreen& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

class SalmonSauceLayout : public ::testing::TestWithParam<SauceScreen> {};

TEST_P(SalmonSauceLayout, TheBowlWaitsLeftAndTheBottleAndJugComeIn) {
    auto next = sausagetest::standInFor<"SceneMenu4SalmonBBQwithLemonSauceStep3">();
    GameHarness h(1136, GetParam().windowHeight);
    Step* step = sausagetest::open<Step>(h);
    const float oy = GetParam().offsetY;
    // By 1.05 s the bottle has arrived while the jug is still right of x 953; another 0.5 s brings
    // it in.
    h.advance(1.05f);
    EXPECT_EQ(step->sauceBottle->position(), (Vec2{777, 264 + oy}));
    EXPECT_GT(step->lemonJug->positionX(), 953) << "the jug comes half a second later";
    h.advance(0.5f);
    EXPECT_EQ(step->lemonJug->position(), (Vec2{953, 297 + oy}));
    EXPECT_EQ(step->lemonShadow->position(), (Vec2{960, 72 + oy}));
    EXPECT_EQ(step->bowlBack->position(), (Vec2{336, 93 + oy}));
    EXPECT_EQ(step->sauce->position(), (Vec2{336, oy}));
    // At scale 0 the sauce is not seen; the pours bring it up to 1.
    EXPECT_EQ(step->sauce->scale(), 0);
    EXPECT_EQ(GameHarness::centreOf(*step->jugFront), (Vec2{980, 180 + oy}));
    EXPECT_EQ(GameHarness::centreOf(*step->lemon), (Vec2{961, 175 + oy}));
    EXPECT_FALSE(step->sauceStream->isVisible());
    EXPECT_FALSE(step->lemonStream->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, SalmonSauceLayout,
                         ::testing::Values(SauceScreen{640, 0}, SauceScreen{768, 64}));

TEST_F(SalmonSauce, TheJugIsHeldOnlyByItsFrontAndAMissSnapsBackWithItsShadow) {
    // A point above the jug's front, where a press must not pick the jug up.
    const Vec2 jugTop = step->lemonJug->position() + Vec2{0, 120};
    h.down(jugTop);
    EXPECT_FALSE(step->draggingLemon);
    h.up(jugTop);
    const Vec2 home = step->lemonJug->position();
    h.down(jugFrontOnScreen());
    EXPECT_TRUE(step->draggingLemon);
    EXPECT_FALSE(step->lemonShadow->isVisible());
    h.move({700, 500});
    h.up({700, 500});
    EXPECT_EQ(step->lemonJug->position(), home) << "at once, no glide";
    EXPECT_TRUE(step->lemonShadow->isVisible());
    const Vec2 bottle = step->sauceBottle->position();
    h.drag(bottle, {600, 520}, 0.2f);
    EXPECT_EQ(step->sauceBottle->position(), bottle);
    EXPECT_TRUE(step->sauceShadow->isVisible());
    EXPECT_EQ(step->addedCount, 0);
}

TEST_F(SalmonSauce, TheJugPoursItsLevelsDownAndLeaves) {
    pourLemon();
    EXPECT_EQ(step->addedCount, 1);
    h.advance(1.05f);
    EXPECT_TRUE(step->lemonStream->isVisible());
    EXPECT_EQ(step->lemonStream->localZOrder(), 1);
    EXPECT_EQ(step->lemonJug->rotation(), -75);
    // A lower bound, as the level is still on its way; the exact end value 6 is checked below.
    EXPECT_GE(step->lemonLevel, 2);
    h.advance(1.3f);
    EXPECT_FALSE(step->lemonStream->isVisible());
    EXPECT_EQ(step->lemonLevel, 6);
    EXPECT_FALSE(step->lemon->isVisible()) << "the jug is empty";
    EXPECT_FALSE(sausagetest::loopStillPlaying(h, "sfx/tuang_air.ogg"));
    h.advance(2.1f);
    EXPECT_GT(step->lemonJug->positionX(), 1136) << "gone, it cannot be used again";
    // The tilt of -75 is undone by the time the jug has left.
    EXPECT_EQ(step->lemonJug->rotation(), 0);
}

TEST_F(SalmonSauce, TheSauceStreamPoursFromItsPlaceBehindTheBottleAndTheLemonStreamOverAll) {
    // Compares positions in the child list, which is also the drawing order.
    const auto at = [this](const engine::Node* n) {
        const auto& kids = step->children();
        return std::find_if(kids.begin(), kids.end(), [n](const auto& k) { return k.get() == n; }) -
               kids.begin();
    };
    pourSauce();
    h.advance(1.05f);
    ASSERT_TRUE(step->sauceStream->isVisible());
    EXPECT_EQ(step->sauceStream->localZOrder(), 0);
    // Added after the bowl and before the bottle and jug, and drawn there.
    EXPECT_LT(at(step->bowlFront), at(step->sauceStream));
    EXPECT_LT(at(step->sauceStream), at(step->sauceShadow));
    EXPECT_LT(at(step->sauceStream), at(step->sauceBottle));
    EXPECT_LT(at(step->sauceStream), at(step->lemonJug));
    pourLemon();
    h.advance(1.05f);
    ASSERT_TRUE(step->lemonStream->isVisible());
    // Raised to 1, the stream sorts after the jug; the sauce stream stays at 0 and keeps the place
    // where it was added.
    EXPECT_EQ(step->lemonStream->localZOrder(), 1);
    EXPECT_GT(at(step->lemonStream), at(step->lemonJug));
}

TEST_F(SalmonSauce, TheSauceRisesAndGrowsByPourOrder) {
    struct Case {
        const char* what;
        bool lemonFirst;
        // The first pour decides the middle size: lemon first gives 0.75 and sauce adds 0.25,
        // sauce first gives 0.5 and lemon adds 0.5. Both orders end at 1.
        float firstScale;
    };
    for (const Case c : {Case{"lemon then sauce", true, 0.75f}, Case{"sauce then lemon", false, 0.5f}}) {
        SCOPED_TRACE(c.what);
        GameHarness g;
        Step* s = sausagetest::open<Step>(g);
        g.advance(1.6f);
        // Read before any pour, so the checks below measure a rise of 50 per pour, not fixed
        // heights.
        const float y0 = s->sauce->positionY();
        const auto pour = [&](bool lemon) {
            if (lemon)
                g.drag(s->lemonJug->convertToWorldSpace(s->jugFront->position()), s->bowlBack->position(),
                       0.2f);
            else
                g.drag(s->sauceBottle->position(), s->bowlBack->position(), 0.2f);
        };
        pour(c.lemonFirst);
        EXPECT_EQ(s->sauce->tag(), Step::kPoured);
        g.advance(2.25f);
        EXPECT_FLOAT_EQ(s->sauce->scale(), c.firstScale);
        EXPECT_FLOAT_EQ(s->sauce->positionY(), y0 + 50);
        pour(!c.lemonFirst);
        g.advance(2.25f);
        EXPECT_FLOAT_EQ(s->sauce->scale(), 1);
        EXPECT_FLOAT_EQ(s->sauce->positionY(), y0 + 100);
    }
}

TEST_F(SalmonSauce, AfterTheSecondPourTheBowlGoesToTheMiddleOnceAndTheStepCloses) {
    pourLemon();
    // The second pour begins while the first is still running, and the closing is timed from the
    // second.
    h.advance(0.3f);
    pourSauce();
    EXPECT_TRUE(step->frozen);
    EXPECT_EQ(step->goNext, 1);
    const double second = h.time();
    // The dialog's No thaws the step; a touch then must not start the closing again.
    step->ButtonMenuCallback(step->buttonMenu);
    step->ButtonNoCallback(step->buttonNo);
    h.tap({600, 500});
    h.tap({600, 500});
    // Subtracts the time already gone since the second drop, so the check falls 4.15 s after it;
    // the bowl then moves within 0.6 s.
    h.advance(static_cast<float>(second + 4.15 - h.time()));
    EXPECT_EQ(step->bowlBack->position(), (Vec2{336, 93}));
    h.advance(0.6f);
    EXPECT_EQ(step->bowlBack->position(), (Vec2{568, 220}));
    EXPECT_TRUE(h.runUntil(
        [&] { return h.scenesOpened().back() == "StandIn:SceneMenu4SalmonBBQwithLemonSauceStep3"; }, 1.0f));
    EXPECT_NEAR(h.time() - second, 5.2, 0.1);
    // Gives a second closing, had a tap started one, time to move the bowl again or open another
    // scene.
    h.advance(1.0f);
    EXPECT_EQ(step->bowlBack->position(), (Vec2{568, 220})) << "moved once";
    const auto opened = h.scenesOpened();
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "StandIn:SceneMenu4SalmonBBQwithLemonSauceStep3"), 1);
}
