/*
 * Launches the whole app in the harness and follows it through the front screens, once by the
 * clock alone and once with the solvers pressing the buttons as far as the restaurant and home
 * again. The order of scenes and the music are judged afterwards from the events the harness
 * recorded. Where no restaurant is built, a small scene registered under its name takes its place
 * and sends the player home by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/action/Actions.h"
#include "engine/scene/Scene.h"
#include "runner/autoplay/Solver.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/game/GameHarness.h"

using testsupport::GameHarness;

namespace {

// Empty while no scene runs, so a condition can ask for the name on any frame.
std::string runningName(GameHarness& h) { return h.scene() ? h.scene()->name() : ""; }

// A restaurant that only sends the player home a second after it opens.
std::shared_ptr<engine::Scene> restaurantStandIn() {
    auto scene = engine::Scene::create();
    // The checks compare scene names, so this scene has to carry the real one.
    scene->setName("SceneRestaurant");
    auto layer = engine::Layer::create();
    layer->runAction(
        engine::sequence(engine::delay(1.0f), engine::call([] { scenes::openScene("SceneMenu", 0.5f); })));
    scene->addChild(std::move(layer), 0, 1);
    return scene;
}

// Plays frame by frame through the solvers until `done` holds; false after `maxSeconds`.
bool playUntil(GameHarness& h, runner::AutoPlayer& player, const std::function<bool()>& done,
               float maxSeconds) {
    // Counted from the time of the call, so each call has its full `maxSeconds` however long the
    // game has already run.
    const double end = h.time() + maxSeconds;
    while (h.time() < end) {
        if (done()) return true;
        player.beforeFrame();
        h.step();
    }
    // The last step may reach the goal just as the time runs out, so ask once more.
    return done();
}

}  // namespace

TEST(FrontPlay, StartUpGoesSplashLoadingMenuOnTime) {
    GameHarness h;
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    h.advance(5.5f);
    const auto scenes = h.eventsOf("scene");
    ASSERT_EQ(scenes.size(), 3u);
    const std::vector<std::pair<std::string, double>> expected = {
        {"SceneSplash", 0.0}, {"SceneLoading", 4.7}, {"SceneMenu", 5.35}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(scenes[i]["name"], expected[i].first);
        // A millisecond is far less than a frame at 60 per second, so a scene that opens one frame
        // late fails.
        EXPECT_NEAR(scenes[i]["t"].get<double>(), expected[i].second, 1e-3);
    }
    EXPECT_EQ(runningName(h), "SceneMenu");
}

TEST(FrontPlay, SolversPlayFromTheSplashThroughTheSettingsToTheRestaurantAndBackHome) {
    const bool standIn = !scenes::isBuilt("SceneRestaurant");
    if (standIn) scenes::overrideScene("SceneRestaurant", &restaurantStandIn);
    GameHarness h;
    runner::AutoPlayer player(h.director());
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    ASSERT_TRUE(playUntil(
        h, player, [&] { return runningName(h) == "SceneRestaurant"; }, 30.0f));
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu",
                                                          "SceneSetting", "SceneMenu", "SceneRestaurant"}));
    // Home from the restaurant: by the stand-in, or by the back key in the real one.
    auto home = [&] { return runningName(h) == "SceneMenu" && !h.director().isInTransition(); };
    if (standIn) {
        EXPECT_TRUE(playUntil(h, player, home, 5.0f));
    } else {
        ASSERT_TRUE(h.runUntil([&] { return !h.director().isInTransition(); }, 2.0f));
        // One press need not be enough: up to ten are sent, each with a second to lead home, and
        // none after the menu is reached.
        for (int tries = 0; tries < 10 && !home(); ++tries) {
            h.back();
            h.runUntil(home, 1.0f);
        }
        EXPECT_TRUE(home());
    }
    const auto opened = h.scenesOpened();
    // Six scenes up to the restaurant and the menu after it make seven; a detour on the way home
    // fails here.
    ASSERT_EQ(opened.size(), 7u);
    EXPECT_EQ(opened.back(), "SceneMenu");
    // The theme started in the first menu plays on through all of it.
    int themePlays = 0;
    for (const auto& e : h.eventsOf("music"))
        themePlays += e["op"] == "play" && e["name"] == "sfx/theme.ogg";
    EXPECT_EQ(themePlays, 1);
    if (standIn) scenes::overrideScene("SceneRestaurant", nullptr);
}
