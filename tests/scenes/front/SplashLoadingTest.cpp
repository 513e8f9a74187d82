/*
 * Checks the splash and loading screens against their timelines, from the opening state to the
 * scene that replaces them. Tests open a screen by name, advance the harness clock to chosen
 * moments and read both the scene's members and the recorded events. Many waits are written as a
 * target minus h.time(), so they aim at an absolute moment however much time earlier input has
 * used. The loading bar is tested twice: running on time alone, and following the bytes reported
 * to the shared Packs object, which must be reset afterwards.
 */
#include <gtest/gtest.h>

#include "engine/packs/Packs.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/ProgressBar.h"
#include "scenes/front/SceneLoading.h"
#include "scenes/front/SceneSplash.h"
#include "tests/scenes/front/FrontTestSupport.h"

using engine::Vec2;
using fronttest::layerOf;
using fronttest::timedScenes;
using testsupport::GameHarness;

namespace {

using Timed = std::vector<std::pair<std::string, double>>;

class FrontScreens : public ::testing::Test {
protected:
    // The menu is not what these tests look at; a stand-in keeps them to the screen under test.
    void SetUp() override { scenes::overrideScene("SceneMenu", &fronttest::blankScene); }
    void TearDown() override { scenes::overrideScene("SceneMenu", nullptr); }
};

// Pokes at the screen for `seconds`: taps all over and the back key, one after another.
void pester(GameHarness& h, float seconds) {
    // The index below is taken modulo 5, the length of this list, so the two must change together.
    const Vec2 spots[] = {{568, 320}, {568, 360}, {568, 220}, {100, 600}, {1000, 80}};
    int i = 0;
    const double end = h.time() + seconds;
    // The loop ends only because the input calls move the harness clock on. The time is checked
    // between rounds, so the last round may run a little past the end.
    while (h.time() < end) {
        h.tap(spots[i % 5]);
        h.back();
        ++i;
    }
}

}  // namespace

TEST_F(FrontScreens, SplashHandsOverToLoadingAt4_7sWhateverThePlayerDoes) {
    for (bool poked : {false, true}) {
        SCOPED_TRACE(poked ? "tapped and back key" : "left alone");
        GameHarness h;
        ASSERT_TRUE(h.openScene("SceneSplash"));
        if (poked) pester(h, 4.6f);
        // Aims at 4.8 s in both runs: the untouched one waits the whole time, the poked one just
        // what pestering left over.
        h.advance(4.8f - static_cast<float>(h.time()));
        const Timed scenes = timedScenes(h);
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_EQ(scenes[0], (std::pair<std::string, double>{"SceneSplash", 0.0}));
        EXPECT_EQ(scenes[1].first, "SceneLoading");
        // The same moment is expected in both runs, so input can neither skip the splash nor delay
        // it.
        EXPECT_NEAR(scenes[1].second, 4.7, 1e-6);
        // Replaced at once, without a fade.
        EXPECT_FALSE(h.director().isInTransition());
        for (const auto& in : h.inputs()) {
            const bool touch = in.event.kind == engine::InputEvent::Kind::TouchDown;
            EXPECT_FALSE(touch && in.claimed);
        }
    }
}

TEST_F(FrontScreens, SplashPlaysItsTimeline) {
    GameHarness h;
    ASSERT_TRUE(h.openScene("SceneSplash"));
    SceneSplash* s = layerOf<SceneSplash>(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"logEvent", "hideBanner"}));
    EXPECT_EQ(h.eventsOf("java")[0]["args"][0], "SceneSplash");
    EXPECT_EQ(s->dropSprite->opacity(), 0);
    EXPECT_EQ(s->titleSprite->scale(), 0.0f);

    // The intro's 27 frames: five on the top-left cell, then three on the next; the last
    // on the bottom-right cell, done by 2.7 s.
    h.advance(0.45f);
    // 27 frames in 2.7 s make 0.1 s a frame, so 0.45 s falls in the fifth frame, the last on this
    // cell, and 0.55 s in the sixth, the first on the next.
    EXPECT_EQ(s->animSprite->textureRect(), (engine::Rect{0, 0, 240, 240}));
    h.advance(0.55f - static_cast<float>(h.time()));
    EXPECT_EQ(s->animSprite->textureRect(), (engine::Rect{240, 0, 240, 240}));
    EXPECT_EQ(s->dropSprite->opacity(), 255);
    ASSERT_EQ(h.eventsOf("sfx").size(), 1u);
    EXPECT_EQ(h.eventsOf("sfx")[0]["name"], "sfx/zurbel_tagline.ogg");
    EXPECT_NEAR(h.eventsOf("sfx")[0]["t"].get<double>(), 0.5, 1e-6);

    h.advance(2.75f - static_cast<float>(h.time()));
    // Cells are 240 square, so x 720, y 240 is the fourth column of the second row.
    EXPECT_EQ(s->animSprite->textureRect(), (engine::Rect{720, 240, 240, 240}));
    EXPECT_EQ(s->animSprite->numberOfRunningActions(), 0);

    // 2.9 s: the burst over the background and the web image, under the z 1 sprites.
    auto emitters = [&] {
        // Collected anew at each call, because the burst joins the children while the test runs.
        std::vector<engine::ParticleEmitter*> out;
        for (const auto& c : s->children())
            if (auto* e = dynamic_cast<engine::ParticleEmitter*>(c.get())) out.push_back(e);
        return out;
    };
    // Still empty at 2.75 s, so the emitter found at 2.95 s must have been added in between.
    EXPECT_TRUE(emitters().empty());
    h.advance(2.95f - static_cast<float>(h.time()));
    ASSERT_EQ(emitters().size(), 1u);
    engine::ParticleEmitter* burst = emitters()[0];
    EXPECT_EQ(burst->localZOrder(), 0);
    EXPECT_EQ(burst->position(), (Vec2{568, 320}));
    EXPECT_EQ(burst->speed(), 200.0f);
    EXPECT_EQ(burst->duration(), 1.0f);
    EXPECT_NE(burst->texture(), nullptr);

    // 3.5 s: title and web grow in over 0.5 s.
    h.advance(3.45f - static_cast<float>(h.time()));
    // Just before the growth starts the scale is still 0; 4.05 s lies just past its end at 3.5 +
    // 0.5 = 4.0 s.
    EXPECT_EQ(s->titleSprite->scale(), 0.0f);
    h.advance(4.05f - static_cast<float>(h.time()));
    EXPECT_FLOAT_EQ(s->titleSprite->scale(), 1.0f);
    EXPECT_FLOAT_EQ(s->webSprite->scale(), 1.0f);
}

struct Screen {
    int height;
    // Half of the height beyond 640: a 768 high window gives (768 - 640) / 2 = 64.
    int offsetY;
};
class FrontScreensOffset : public FrontScreens, public ::testing::WithParamInterface<Screen> {};

TEST_P(FrontScreensOffset, SplashAndLoadingMoveUpByOffsetYAndBarsCoverTheRest) {
    const Screen screen = GetParam();
    const float oy = static_cast<float>(screen.offsetY);
    GameHarness h(1136, screen.height);
    ASSERT_TRUE(h.openScene("SceneSplash"));
    SceneSplash* s = layerOf<SceneSplash>(h);
    EXPECT_EQ(s->offsetY, screen.offsetY);
    EXPECT_EQ(s->animSprite->position(), (Vec2{568, 360 + oy}));
    EXPECT_EQ(s->titleSprite->position(), (Vec2{568, 220 + oy}));
    EXPECT_EQ(s->webSprite->position(), (Vec2{568, 176 + oy}));
    // At height 768 the picture spans y 64 to 704. The top bar must begin at 704 and reach at
    // least 768, the bottom bar must end at 64 and reach down to 0 or below, so no strip stays
    // uncovered.
    EXPECT_FLOAT_EQ(s->fgTop->boundingBox().minY(), 640 + oy);
    EXPECT_FLOAT_EQ(s->fgBottom->boundingBox().maxY(), oy);
    EXPECT_GE(s->fgTop->boundingBox().maxY(), static_cast<float>(screen.height));
    EXPECT_LE(s->fgBottom->boundingBox().minY(), 0.0f);

    // A second harness opens the loading screen directly, which saves running the splash through
    // its 4.7 s.
    GameHarness h2(1136, screen.height);
    ASSERT_TRUE(h2.openScene("SceneLoading"));
    SceneLoading* l = layerOf<SceneLoading>(h2);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->loadingBar->position(), (Vec2{568, 126 + oy}));
    EXPECT_EQ(l->icon->position(), (Vec2{406, 151 + oy}));
    EXPECT_FLOAT_EQ(l->fgTop->boundingBox().minY(), 640 + oy);
    EXPECT_FLOAT_EQ(l->fgBottom->boundingBox().maxY(), oy);
}

INSTANTIATE_TEST_SUITE_P(Screens, FrontScreensOffset, ::testing::Values(Screen{640, 0}, Screen{768, 64}),
                         [](const auto& i) { return "height" + std::to_string(i.param.height); });

TEST_F(FrontScreens, LoadingFillsItsBarAndFadesToTheMenuAfter0_65sWhateverThePlayerDoes) {
    for (bool poked : {false, true}) {
        SCOPED_TRACE(poked ? "tapped and back key" : "left alone");
        GameHarness h;
        ASSERT_TRUE(h.openScene("SceneLoading"));
        SceneLoading* l = layerOf<SceneLoading>(h);
        EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"logEvent", "hideBanner"}));
        EXPECT_EQ(l->loadingBar->percentage(), 0.0f);
        EXPECT_EQ(l->icon->rotation(), -10.0f);
        EXPECT_FALSE(l->frozen);
        if (poked) {
            // The taps hit the bar and the icon at its starting place, where a reaction would be
            // likeliest.
            h.tap({568, 126});
            h.back();
            h.tap({406, 151});
        }
        h.advance(0.25f - static_cast<float>(h.time()));
        // The bar fills evenly over 0.5 s, so half that time gives 50 percent.
        EXPECT_NEAR(l->loadingBar->percentage(), 50.0f, 2.0f);
        h.advance(0.5f - static_cast<float>(h.time()));
        EXPECT_FLOAT_EQ(l->loadingBar->percentage(), 100.0f);
        EXPECT_FLOAT_EQ(l->icon->positionX(), 730.0f);
        // A full bar does not open the menu yet; that comes 0.15 s later, at 0.65 s.
        EXPECT_EQ(timedScenes(h).size(), 1u);

        h.advance(0.7f - static_cast<float>(h.time()));
        const Timed scenes = timedScenes(h);
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_EQ(scenes[1].first, "StandIn");  // the menu's place
        EXPECT_NEAR(scenes[1].second, 0.65, 1e-6);
        EXPECT_TRUE(h.director().isInTransition());
        EXPECT_TRUE(l->frozen);
        // Only the fade's own stop of effects; nothing was played.
        EXPECT_TRUE(h.eventsOf("sfx").empty());
        EXPECT_EQ(h.eventsOf("sfx_stop_all").size(), 1u);
    }
}

TEST_F(FrontScreens, LoadingSwallowsTouchesOnlyWhileNotFrozen) {
    GameHarness h;
    ASSERT_TRUE(h.openScene("SceneLoading"));
    SceneLoading* l = layerOf<SceneLoading>(h);
    h.tap({568, 320});
    ASSERT_FALSE(h.inputs().empty());
    EXPECT_TRUE(h.inputs().front().claimed);
    EXPECT_TRUE(h.eventsOf("sfx").empty());
    l->frozen = true;
    // Dropping the first tap's records makes front() refer to the tap made while frozen.
    h.clearRecords();
    h.tap({568, 320});
    EXPECT_FALSE(h.inputs().front().claimed);
}

// On a page whose menu files are still coming the bar shows the share of the menu's bytes that
// has arrived (the boot pack's are in), and the menu opens 0.15 s after the last of them.
TEST_F(FrontScreens, LoadingBarFollowsTheMenusPacksWhileTheyDownload) {
    engine::Packs& packs = engine::Packs::shared();
    // A failed ASSERT returns from the test early, so the reset sits in a destructor. Being
    // declared before the harness, it runs after the harness is gone.
    struct Reset {
        ~Reset() { engine::Packs::shared().reset(); }
    } reset;
    // The callback does nothing, so no pack arrives until the test reports it. With boot in, 1000
    // of 4000 bytes are there, which gives the 25 percent below.
    packs.setSource({"boot", "front"}, {1000, 3000}, {"boot"}, [](const std::string&, int) {});
    GameHarness h;
    ASSERT_TRUE(h.openScene("SceneLoading"));
    SceneLoading* l = layerOf<SceneLoading>(h);
    // Far beyond the 0.65 s of the timed case, which shows that the bar now waits for data and not
    // for the clock.
    h.advance(2.0f);
    EXPECT_FLOAT_EQ(l->loadingBar->percentage(), 25.0f);
    EXPECT_FLOAT_EQ(l->icon->positionX(), 406.0f + 324.0f * 0.25f);
    EXPECT_EQ(timedScenes(h).size(), 1u);

    packs.progressed("front", 1500, 3000);
    h.step();
    // (1000 + 1500) / 4000 = 62.5 percent; the icon has gone the same share of its 324 wide path,
    // to 406 + 202.5 = 608.5.
    EXPECT_FLOAT_EQ(l->loadingBar->percentage(), 62.5f);
    EXPECT_FLOAT_EQ(l->icon->positionX(), 406.0f + 324.0f * 0.625f);
    h.advance(3.0f);
    EXPECT_EQ(timedScenes(h).size(), 1u);

    packs.arrived("front");
    h.step();
    // Read after the step in which the screen noticed the arrival, as the 0.15 s count from there.
    // The tolerance of one and a half sixtieths of a second absorbs the rounding to whole steps.
    const double in = h.time();
    EXPECT_FLOAT_EQ(l->loadingBar->percentage(), 100.0f);
    EXPECT_FLOAT_EQ(l->icon->positionX(), 730.0f);
    h.advance(0.2f);
    const Timed scenes = timedScenes(h);
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NEAR(scenes[1].second, in + 0.15, 1.5 / 60);
}
