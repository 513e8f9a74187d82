/*
 * Tests the application object's start-up, its pause and resume behaviour, the entry point's log
 * line and the banner callbacks. Where a director, a scene or audio is involved, a GameHarness
 * stands behind the app and its recorded events show what the engine was asked to do. Several
 * tests touch state that outlives their own objects, so they reset it or clear the recording at
 * set points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Main.h"
#include "core/GlobalVar.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/game/GameHarness.h"

using testsupport::GameHarness;

namespace {

std::vector<std::string> musicOps(const GameHarness& h) {
    std::vector<std::string> ops;
    for (const auto& e : h.eventsOf("music"))
        ops.push_back(e["op"]);
    return ops;
}

// A named, empty scene is enough to prove which factory start-up ran, without building the real
// first screen.
std::shared_ptr<engine::Scene> splashStandIn() {
    auto s = engine::Scene::create();
    s->setName("SplashStandIn");
    return s;
}

}  // namespace

TEST(GameApp, AsksForEightBitColourDepth24AndStencil8) {
    GameApp app;
    app.initGLContextAttrs();
    const auto& a = engine::Application::glContextAttributes();
    EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

TEST(GameApp, StartUpSetsTheDesignAndRunsTheFirstScene) {
    GameHarness h(1136, 768);
    scenes::overrideScene("SceneSplash", &splashStandIn);
    GameApp app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    // The override lives outside this test's objects, so it is cleared before the ASSERT below,
    // which can return early.
    scenes::overrideScene("SceneSplash", nullptr);
    EXPECT_EQ(h.director().designSize(), (engine::Size{1136, 640}));
    EXPECT_EQ(h.director().visibleSize(), (engine::Size{1136, 768}));
    EXPECT_FLOAT_EQ(h.director().animationInterval(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(GameApp::contentScaleFactor(), 1.0f);
    ASSERT_NE(h.scene(), nullptr);
    EXPECT_EQ(h.scene()->name(), "SplashStandIn");
}

TEST(GameApp, BackgroundPausesEverythingAndForegroundResumesOnlyMusicThatWasPlaying) {
    GameHarness h;
    GameApp app;
    GlobalVar::playMainTheme();
    ASSERT_TRUE(engine::AudioEngine::shared().isMusicPlaying());
    // Starting the theme records music events of its own; dropping them lets the exact pause and
    // resume list below match.
    h.clearEvents();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(h.director().isAnimating());
    EXPECT_TRUE(app.musicPausedByBackground);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(h.director().isAnimating());
    EXPECT_FALSE(app.musicPausedByBackground);
    EXPECT_EQ(musicOps(h), (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(h.eventsOf("sfx_pause_all").size(), 1u);
    EXPECT_EQ(h.eventsOf("sfx_resume_all").size(), 1u);

    // Stopped music stays stopped.
    engine::AudioEngine::shared().stopMusic(false);
    h.clearEvents();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    // With nothing playing, going to the background must not record a pause, or the return would
    // have something to resume.
    EXPECT_TRUE(musicOps(h).empty());
    EXPECT_FALSE(engine::AudioEngine::shared().isMusicPlaying());
}

TEST(GameApp, EntryPointLogsOneDebugLineTaggedMain) {
    struct Line {
        engine::LogLevel level;
        std::string tag, text;
    };
    std::vector<Line> lines;
    engine::setLogSink(
        [](engine::LogLevel l, std::string_view tag, std::string_view m, void* user) {
            // The sink gets string views, so tag and text are copied to outlast the call.
            static_cast<std::vector<Line>*>(user)->push_back({l, std::string(tag), std::string(m)});
        },
        &lines);
    emberfeast_main(nullptr);
    // The sink holds a pointer to the local vector, so it is removed before that vector goes away.
    engine::setLogSink(nullptr, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Debug);
    EXPECT_EQ(lines[0].tag, "main");
    EXPECT_EQ(lines[0].text, "emberfeast_main");
    EXPECT_NE(engine::Application::instance(), nullptr);
}

// Declared by hand with C linkage: the names follow the JNI pattern and must match the definitions
// letter for letter to link.
extern "C" void Java_com_hollyfern_wrapper_CreativeWrapper_onBannerAdsLoaded(JNIEnv*, jclass);
extern "C" void Java_com_hollyfern_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(JNIEnv*, jclass);

TEST(GameApp, BannerCallbacksStoreTheFlag) {
    // The reset leaves the flag true, so failing first and loading second makes both changes
    // visible.
    GlobalVar::reset();
    EXPECT_TRUE(GlobalVar::bannerAdsLoaded);
    Java_com_hollyfern_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(nullptr, nullptr);
    EXPECT_FALSE(GlobalVar::bannerAdsLoaded);
    Java_com_hollyfern_wrapper_CreativeWrapper_onBannerAdsLoaded(nullptr, nullptr);
    EXPECT_TRUE(GlobalVar::bannerAdsLoaded);
}
