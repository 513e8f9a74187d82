/*
 * Follows the scene from the last plated piece to the way out: the timed celebration, the
 * confetti, the result panel, and the return by OK or through the dialog. A test either plates a
 * dish through touches or calls finish, showParticle or showPanelResult directly to look at one
 * stage. Times come from the harness's event log and are measured from a drop or from the first
 * sound. The chosen customer and the seats are globals in CustomVar, which no harness owns, so the
 * tests that check them set them before they open the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/GlobalVar.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/render/TextureCache.h"
#include "tests/scenes/plating/PlatingTestSupport.h"

using engine::Vec2;
using platingtest::imageOf;
using platingtest::Plating;
using testsupport::GameHarness;

namespace {

// A timed call may come a frame early when it was started by input (the frame steps the
// action right after delivering the touch), so allow a frame and a half.
constexpr double kFrame = 1.5 / 60;

class PlatingFinish : public ::testing::Test {
protected:
    platingtest::RestaurantStandIn restaurant;

    // Plates every piece of the dish; returns the game time of the last drop.
    static double plateAll(GameHarness& h, Plating* p, int dish) {
        h.advance(1.05f);
        const std::size_t n = platingtest::piecesOf(*p, dish).size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 1 == n) {
                // The last piece is sent as bare touch events with nothing after the release, so
                // the time returned is that of the drop that starts the finish.
                h.down(platingtest::grip(*p, dish, i));
                h.move(p->servingPlate->position());
                h.up(p->servingPlate->position());
                return h.time();
            }
            h.drag(platingtest::grip(*p, dish, i), p->servingPlate->position(), 0.2f);
        }
        // Reached only when the dish has no pieces.
        return h.time();
    }

    // Music events from a given time on, each as its op, a space and its name. A stop without a
    // name therefore reads as "stop " with a trailing space, which the expected lists have to
    // keep.
    static std::vector<std::string> musicOps(const GameHarness& h, double after) {
        std::vector<std::string> out;
        for (const auto& m : h.eventsOf("music"))
            if (m["t"].get<double>() >= after)
                out.push_back(m["op"].get<std::string>() + " " + m.value("name", ""));
        return out;
    }
};

}  // namespace

TEST_F(PlatingFinish, TheTimelineAfterTheLastPieceRunsAtHalfOneAndAHalfFourAndAHalfAndSixAndAHalf) {
    GameHarness h;
    Plating* p = platingtest::open(h, 5);
    plateAll(h, p, 5);
    // The last piece's cue marks the drop.
    const double t0 = h.eventsOf("sfx").back()["t"].get<double>();
    // t0 was read from the last sound in the log, so it is the drop time only if that sound is the
    // finishing cue.
    EXPECT_EQ(h.soundsPlayed().back(), "sfx/bahan_masuk.ogg");
    EXPECT_FALSE(p->buttonMenu->isEnabled());
    ASSERT_TRUE(h.runUntil([&] { return p->resultPanel->isVisible(); }, 8.0f));
    // The panel comes at 6.5 and the cheer at most 1.5 later, so two more seconds catch it for
    // whichever result was drawn.
    h.advance(2.0f);
    const auto at = [&](const std::string& name) {
        return platingtest::firstTimeOf(h, name, t0 - 1e-6) - t0;
    };
    // Placed pieces make this sound too, so the search begins at 0.45 to pass over an earlier one.
    EXPECT_NEAR(platingtest::firstTimeOf(h, "sfx/pindah.ogg", t0 + 0.45) - t0, 0.5, kFrame);
    EXPECT_NEAR(at("sfx/bahan_masuk2.ogg"), 0.5, kFrame);
    EXPECT_NEAR(at("sfx/applause.ogg"), 1.5, kFrame);
    EXPECT_NEAR(at("sfx/blink.ogg"), 1.5, kFrame);
    EXPECT_NEAR(at("sfx/general_ready_to_serve.ogg"), 4.5, kFrame);
    const std::string result = "sfx/result_" + std::to_string(p->resultNumber) + ".ogg";
    EXPECT_NEAR(at(result), 6.5, kFrame);
    // The same sound has played at 1.5, so this search starts at 2 to find the second one.
    EXPECT_NEAR(platingtest::firstTimeOf(h, "sfx/blink.ogg", t0 + 2) - t0, 6.5, kFrame);
    // Result 3 waits longest, which puts its cheer at 8.0; result 4 gets 7.7 and the rest 7.5.
    const double cheer = p->resultNumber == 3 ? 1.5 : p->resultNumber == 4 ? 1.2 : 1.0;
    EXPECT_NEAR(at("sfx/feedback_you_did_it.ogg"), 6.5 + cheer, kFrame);

    // The celebration's theme replaces whatever played.
    EXPECT_EQ(musicOps(h, t0), (std::vector<std::string>{"stop ", "stop ", "play sfx/gameplay4.ogg"}));
    EXPECT_TRUE(p->frozen);
    EXPECT_EQ(imageOf(*p->background), "gfx/SceneFinish/BGFinish5.jpg");
    EXPECT_FLOAT_EQ(p->buttonMenu->positionX(), 57 - 200);
    EXPECT_FALSE(p->buttonMenu->isEnabled());
    EXPECT_EQ(p->confetti.size(), 75u);
}

TEST_F(PlatingFinish, TheFinishBackgroundFollowsTheDish) {
    // The pairs follow (dish - 1) % 5 + 1: dish 5 gives 5, dish 6 starts again at 1 and dish 10
    // gives 5.
    const std::vector<std::pair<int, int>> cases = {{1, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 1},
                                                    {7, 2}, {8, 3}, {9, 4}, {10, 5}};
    for (const auto& [dish, background] : cases) {
        GameHarness h;
        Plating* p = platingtest::open(h, dish);
        h.advance(1.05f);
        p->finish();
        EXPECT_EQ(imageOf(*p->background), "gfx/SceneFinish/BGFinish" + std::to_string(background) + ".jpg")
            << "dish " << dish;
    }
}

TEST_F(PlatingFinish, SeventyFiveConfettiFallForFiveSecondsAndTheFirstThirtyFiveSpin) {
    GameHarness h(1136, 768);
    Plating* p = platingtest::open(h, 3);
    h.advance(1.05f);
    p->showParticle();
    ASSERT_EQ(p->confetti.size(), 75u);
    std::vector<Vec2> start;
    std::set<std::string> images;
    for (const engine::Sprite* c : p->confetti) {
        EXPECT_EQ(c->parent(), p);
        EXPECT_EQ(c->localZOrder(), 3);
        EXPECT_GE(c->positionX(), 0);
        EXPECT_LE(c->positionX(), 1136);
        EXPECT_GE(c->positionY(), 640 + 64);
        EXPECT_LE(c->positionY(), 2560 + 64);
        images.insert(imageOf(*c));
        start.push_back(c->position());
    }
    for (const std::string& image : images) {
        EXPECT_TRUE(image.starts_with("gfx/Finish/")) << image;
        // The folder prefix is 11 characters long, and stoi stops at the first character that is
        // not a digit, so the path gives the image number.
        const int n = std::stoi(image.substr(11));
        EXPECT_TRUE(n >= 1 && n <= 10) << image;
    }
    EXPECT_GT(images.size(), 5u);
    h.advance(5.05f);
    for (std::size_t i = 0; i < p->confetti.size(); ++i) {
        const engine::Sprite* c = p->confetti[i];
        EXPECT_FLOAT_EQ(c->positionX(), start[i].x);
        // The distance is the same for each piece, so one that starts at 704 ends at -1886 and one
        // from 2000 at -590. The slack of 0.01 is for float rounding.
        EXPECT_NEAR(c->positionY(), start[i].y - 2590, 1e-2);
        EXPECT_FLOAT_EQ(c->rotation(), i < 35 ? 900.0f : 0.0f) << i;
        EXPECT_FALSE(c->hasRunningAction());
        EXPECT_EQ(c->parent(), p);  // never removed
    }
}

TEST_F(PlatingFinish, ThePanelGrowsInItsLightTurnsAndEachPraiseWaitsItsOwnTimeForTheCheer) {
    const std::map<int, double> cheerDelay = {{1, 1.0}, {2, 1.0}, {3, 1.5}, {4, 1.2}, {5, 1.0}};
    std::set<int> seen;
    // The result is drawn at random, so seeds are tried in turn until all five have come up; the
    // limit of 200 keeps a result that cannot occur from looping for ever.
    for (unsigned seed = 1; seen.size() < 5 && seed < 200; ++seed) {
        GameHarness h(1136, 640, seed);
        Plating* p = platingtest::open(h, 9);
        h.advance(1.05f);
        // Seeding again just before the draw makes the result depend on the seed alone, however
        // many random numbers were used while the scene opened.
        GlobalVar::seedRandom(seed);
        h.clearEvents();
        p->showPanelResult();
        ASSERT_FALSE(h.eventsOf("sfx").empty());
        const double t0 = h.eventsOf("sfx").front()["t"].get<double>();
        const int r = p->resultNumber;
        ASSERT_TRUE(r >= 1 && r <= 5);
        if (!seen.insert(r).second) continue;
        SCOPED_TRACE("result " + std::to_string(r));
        EXPECT_EQ(imageOf(*p->resultText), "gfx/SceneFinish/ResultsText" + std::to_string(r) + ".png");
        EXPECT_EQ(h.soundsPlayed(),
                  (std::vector<std::string>{"sfx/blink.ogg", "sfx/result_" + std::to_string(r) + ".ogg"}));
        EXPECT_TRUE(p->resultOverlay->isVisible());
        for (const engine::Node* n : {static_cast<const engine::Node*>(p->resultLight),
                                      static_cast<const engine::Node*>(p->resultPanel),
                                      static_cast<const engine::Node*>(p->resultText),
                                      static_cast<const engine::Node*>(p->buttonOk)}) {
            EXPECT_TRUE(n->isVisible());
            // Visible at scale 0: the four are switched on at once and come into view by growing.
            EXPECT_EQ(n->scale(), 0);
        }
        // The light and the button wait half a second before they grow.
        h.advance(0.45f);
        EXPECT_EQ(p->resultLight->scale(), 0);
        EXPECT_EQ(p->buttonOk->scale(), 0);
        h.advance(0.05f);
        EXPECT_FLOAT_EQ(p->resultPanel->scale(), 1);
        EXPECT_FLOAT_EQ(p->resultText->scale(), 1);
        // Half a second at 45 degrees a second gives 22.5, so the light turns from the start
        // although it has not yet begun to grow.
        EXPECT_NEAR(p->resultLight->rotation(), 22.5, 0.5);
        ASSERT_TRUE(h.runUntil([&] { return h.soundsPlayed().size() == 3; }, 2.0f));
        EXPECT_EQ(h.soundsPlayed().back(), "sfx/feedback_you_did_it.ogg");
        EXPECT_NEAR(h.eventsOf("sfx").back()["t"].get<double>() - t0, cheerDelay.at(r), kFrame);
        h.advance(1.1f);
        EXPECT_FLOAT_EQ(p->buttonOk->scale(), 1);
        EXPECT_FLOAT_EQ(p->resultLight->scale(), 1);
        EXPECT_TRUE(p->resultLight->hasRunningAction());  // turns on, 45 degrees a second
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(PlatingFinish, OkClosesTheAdvertEmptiesTheCacheAndGoesBackWithTheSeatStillTaken) {
    GameHarness h;
    CustomVar::idxSelectedPelanggan = 2;
    CustomVar::kursiPelanggan[2] = true;
    Plating* p = platingtest::open(h, 7);
    plateAll(h, p, 7);
    // The button is visible from the moment the panel opens, so waiting for its actions to end as
    // well makes sure that the tap meets it at full size.
    ASSERT_TRUE(
        h.runUntil([&] { return p->buttonOk->isVisible() && !p->buttonOk->hasRunningAction(); }, 9.0f));
    // Without a texture loaded here, the size of 0 below would prove nothing.
    engine::TextureCache::shared().load("gfx/Ceklis.png");
    h.clearEvents();
    h.tap(p->buttonOk->position());
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"showCloseAdsMust"}));
    EXPECT_EQ(engine::TextureCache::shared().size(), 0u);
    EXPECT_TRUE(p->frozen);
    EXPECT_EQ(p->goNext, 0);
    // With the scene's own actions stopped, none of its timed calls can still fire during the
    // change of scene.
    EXPECT_EQ(p->numberOfRunningActions(), 0);
    // Everything stopped, then the button's click.
    const auto& evs = h.events();
    const auto stopAll =
        std::find_if(evs.begin(), evs.end(), [](const auto& e) { return e["ev"] == "sfx_stop_all"; });
    ASSERT_NE(stopAll, evs.end());
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/touch.ogg"}));
    EXPECT_EQ(musicOps(h, 0), (std::vector<std::string>{"stop ", "play sfx/theme.ogg"}));
    h.step();
    EXPECT_TRUE(h.director().isInTransition());
    h.advance(0.6f);
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"StandIn:SceneRestaurant"}));
    EXPECT_TRUE(CustomVar::kursiPelanggan[2]);
    EXPECT_EQ(CustomVar::callerScene, 7);
}

TEST_F(PlatingFinish, YesLeavesTheSameWayButFreesTheSeat) {
    GameHarness h(1136, 768);
    CustomVar::idxSelectedPelanggan = 1;
    CustomVar::kursiPelanggan[1] = true;
    Plating* p = platingtest::open(h, 4);
    h.advance(1.05f);
    // Parked with offsetY; brought in and sent out without it.
    EXPECT_EQ(p->dialogPanel->position(), (Vec2{567, 1069 + 64}));
    EXPECT_EQ(p->buttonNo->position(), (Vec2{487, 928 + 64}));
    EXPECT_EQ(p->buttonYes->position(), (Vec2{651, 928 + 64}));
    h.tap(p->buttonMenu->position());
    h.advance(1.1f);
    // The dialog moves to fixed points, not by a fixed distance, which is why the 64 from the tall
    // window is gone.
    EXPECT_EQ(p->dialogPanel->position(), (Vec2{556, 291}));
    EXPECT_EQ(p->buttonNo->position(), (Vec2{490, 180}));
    EXPECT_EQ(p->buttonYes->position(), (Vec2{625, 180}));
    engine::TextureCache::shared().load("gfx/Ceklis.png");
    h.clearEvents();
    h.tap(p->buttonYes->position());
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"showCloseAdsMust"}));
    EXPECT_EQ(engine::TextureCache::shared().size(), 0u);
    EXPECT_FALSE(CustomVar::kursiPelanggan[1]);
    EXPECT_EQ(musicOps(h, 0), (std::vector<std::string>{"stop ", "play sfx/theme.ogg"}));
    h.advance(0.6f);
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"StandIn:SceneRestaurant"}));
}

TEST_F(PlatingFinish, TheBackKeyOpensTheDialogOverTheResultAndNoLeavesTheResultAsItWas) {
    GameHarness h;
    CustomVar::idxSelectedPelanggan = 0;
    CustomVar::kursiPelanggan[0] = true;
    Plating* p = platingtest::open(h, 8);
    plateAll(h, p, 8);
    ASSERT_TRUE(
        h.runUntil([&] { return p->buttonOk->isVisible() && !p->buttonOk->hasRunningAction(); }, 9.0f));
    const std::string text = imageOf(*p->resultText);
    h.clearEvents();
    h.back();
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/touch.ogg", "sfx/feedback_are_you_sure.ogg"}));
    EXPECT_TRUE(p->dialogOverlay->isVisible());
    EXPECT_TRUE(p->frozen);
    h.advance(1.1f);
    EXPECT_EQ(p->dialogPanel->position(), (Vec2{556, 291}));
    h.tap(p->buttonNo->position());
    EXPECT_FALSE(p->dialogOverlay->isVisible());
    h.advance(1.1f);
    // No sends the panel to 800 above its open place at 291, which is not where it was parked at
    // the start.
    EXPECT_EQ(p->dialogPanel->position(), (Vec2{556, 1091}));
    for (const engine::Node* n :
         {static_cast<const engine::Node*>(p->resultOverlay),
          static_cast<const engine::Node*>(p->resultPanel), static_cast<const engine::Node*>(p->resultText),
          static_cast<const engine::Node*>(p->buttonOk)})
        EXPECT_TRUE(n->isVisible());
    // Compared with the text saved before the dialog opened, so a different result drawn in the
    // meantime would show up here.
    EXPECT_EQ(imageOf(*p->resultText), text);
    EXPECT_TRUE(h.scenesOpened().empty());
    EXPECT_TRUE(CustomVar::kursiPelanggan[0]);
    // Still served by OK.
    h.tap(p->buttonOk->position());
    h.advance(0.6f);
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"StandIn:SceneRestaurant"}));
    EXPECT_TRUE(CustomVar::kursiPelanggan[0]);
}
