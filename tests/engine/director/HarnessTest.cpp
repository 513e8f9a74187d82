/*
 * Checks that several observers can listen to the same scenes and input, and that the test harness
 * records scenes, sounds, settings and input through observers of its own. AudioEngine and
 * SettingsStore are shared by the whole process, so a harness has to take its observers away when
 * it goes, or later calls would reach a destroyed object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/Harness.h"

// Outside any namespace, like the game's scenes.
class HarnessProbeScene : public engine::Scene {};

using namespace engine;

namespace {

TEST(SceneObservers, SeveralListenSideBySideAndRemovedOnesHearNoMore) {
    Director d;
    std::vector<std::string> heard;
    // This observer has a slot of its own beside the added ones. It hears first, and the others
    // follow in the order they were added.
    d.setSceneObserver([&](Scene&) { heard.push_back("set"); });
    const int a = d.addSceneObserver([&](Scene&) { heard.push_back("a"); });
    d.addSceneObserver([&](Scene&) { heard.push_back("b"); });
    d.runWithScene(Scene::create());
    d.removeSceneObserver(a);
    d.replaceScene(Scene::create());
    EXPECT_EQ(heard, (std::vector<std::string>{"set", "a", "b", "set", "b"}));
}

TEST(InputObservers, SeveralListenSideBySide) {
    testsupport::Harness h;
    int extra = 0;
    const int id = h.director().events().addObserver([&](const InputEvent&, bool) { ++extra; });
    h.run(Scene::create());
    h.tap({1, 1});
    h.director().events().removeObserver(id);
    h.tap({1, 1});
    // A tap is two events, down and up. The first tap gives 2, and the second comes after the
    // removal.
    EXPECT_EQ(extra, 2);
    EXPECT_EQ(h.inputs().size(), 4u);  // the harness's own observer stays
}

TEST(HarnessRecords, ScenesSoundsSettingsAndInputWithTheirTimes) {
    testsupport::Harness h;
    auto first = std::make_shared<HarnessProbeScene>();
    auto touchable = std::make_shared<TouchListener>();
    // Claims only the left part, so the tap at x = 10 is recorded as claimed and the one at 500 is
    // not.
    touchable->onBegan = [](const Touch& t) { return t.location.x < 100; };
    first->addTouchListener(touchable);
    h.run(first);
    h.advance(0.5f);
    AudioEngine::shared().playEffect("sfx/touch.ogg");
    AudioEngine::shared().playMusic("sfx/theme.ogg", true);
    SettingsStore::shared().setBool("HARNESS_PROBE", false);
    h.tap({10, 10});
    h.tap({500, 10});
    h.director().replaceScene(Scene::create());

    // No step is needed after replaceScene, as scenes are recorded when they are handed over.
    ASSERT_EQ(h.scenes().size(), 2u);
    // The type recorded is that of the object itself, not of the Scene pointer it is passed by.
    EXPECT_EQ(h.scenes()[0].type, "HarnessProbeScene");
    EXPECT_EQ(h.scenes()[0].scene, first.get());
    EXPECT_EQ(h.scenes()[1].type, "engine::Scene");
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{"sfx/touch.ogg"}));
    ASSERT_EQ(h.sounds().size(), 2u);
    EXPECT_EQ(h.sounds()[1].event.kind, AudioEngine::Event::Kind::MusicPlay);
    EXPECT_NEAR(h.sounds()[0].time, 0.5, 1e-4);
    ASSERT_EQ(h.settings().size(), 1u);
    EXPECT_EQ(h.settings()[0].write.key, "HARNESS_PROBE");
    // Two taps of two events each: 0 and 1 belong to the first, 2 and 3 to the second.
    ASSERT_EQ(h.inputs().size(), 4u);
    EXPECT_TRUE(h.inputs()[0].claimed);
    EXPECT_FALSE(h.inputs()[2].claimed);
    EXPECT_EQ(h.inputs()[2].event.location, (Vec2{500, 10}));

    h.clearRecords();
    EXPECT_TRUE(h.scenes().empty() && h.sounds().empty() && h.settings().empty() && h.inputs().empty());
}

TEST(HarnessRecords, AGoneHarnessLeavesNoObserverBehind) {
    // Taken as a baseline, because other observers may already be registered on the shared
    // objects.
    const std::size_t audio = AudioEngine::shared().observerCount();
    const std::size_t settings = SettingsStore::shared().observerCount();
    {
        testsupport::Harness h;
        EXPECT_EQ(AudioEngine::shared().observerCount(), audio + 1);
        EXPECT_EQ(SettingsStore::shared().observerCount(), settings + 1);
    }
    // Calls after it went reach nothing that is gone.
    EXPECT_EQ(AudioEngine::shared().observerCount(), audio);
    EXPECT_EQ(SettingsStore::shared().observerCount(), settings);
}

}  // namespace
