#include <gtest/gtest.h>

#include "engine/input/MenuItem.h"
#include "scenes/front/SceneSetting.h"
#include "tests/scenes/front/FrontTestSupport.h"

using engine::Vec2;
using fronttest::count;
using fronttest::layerOf;
using testsupport::GameHarness;

namespace {

class Settings : public ::testing::Test {
protected:
    // The override is not tied to a harness, so TearDown has to end it with nullptr before other
    // suites run in the same process.
    void SetUp() override { scenes::overrideScene("SceneMenu", &fronttest::blankScene); }
    void TearDown() override { scenes::overrideScene("SceneMenu", nullptr); }

    // A gtest ASSERT works only in functions returning void, so a failed open is merely recorded
    // here and the lookup still runs. The result can be null.
    SceneSetting* open(GameHarness& h) {
        EXPECT_TRUE(h.openScene("SceneSetting"));
        return layerOf<SceneSetting>(h);
    }
};

struct Link {
    // A pointer to member lets the parameter table be built before a scene exists; the test
    // applies it to the opened scene with ->*.
    engine::MenuItemImage* SceneSetting::*button;
    // Also serves as the test name's suffix, so it must be unique and a valid identifier.
    const char* javaMethod;
};

class SettingsLinks : public Settings, public ::testing::WithParamInterface<Link> {};

}  // namespace

TEST_F(Settings, PanelAndButtonsDropInFromAboveAndStartTheMainTheme) {
    GameHarness h(1136, 768);
    SceneSetting* s = open(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"logEvent", "hideBanner"}));
    const auto music = h.eventsOf("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["name"], "sfx/theme.ogg");
    EXPECT_FALSE(s->frozen);
    // Checked before the slide moves: 64 is the offset of a 768 high window, (768 - 640) / 2, and
    // 500 is the drop still to come, so the panel starts at y 878 and ends at 378.
    EXPECT_EQ(s->panel->position(), (Vec2{568, 314 + 64 + 500}));
    EXPECT_EQ(s->buttonTwet->position(), (Vec2{243, 155 + 64 + 500}));
    h.advance(1.05f);
    EXPECT_EQ(s->panel->position(), (Vec2{568, 314 + 64}));
    EXPECT_EQ(s->buttonClose->position(), (Vec2{951, 537 + 64}));
    EXPECT_EQ(s->buttonRate->position(), (Vec2{243, 447 + 64}));
    EXPECT_EQ(s->buttonTwet->position(), (Vec2{243, 155 + 64}));
}

TEST_F(Settings, ThemeAlreadyPlayingIsNotRestarted) {
    GameHarness h;
    engine::AudioEngine::shared().playMusic("sfx/theme.ogg", true);
    h.clearEvents();
    open(h);
    EXPECT_TRUE(h.eventsOf("music").empty());
}

TEST_P(SettingsLinks, WorkWhileThePanelIsStillSliding) {
    GameHarness h;
    SceneSetting* s = open(h);
    h.step(12);  // a fifth of the way down
    engine::MenuItemImage* button = s->*GetParam().button;
    // Guards the premise: with the slide already over, the tap would prove nothing about a moving
    // button.
    ASSERT_TRUE(button->hasRunningAction());
    h.clearEvents();
    h.tap(*button);
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/touch.ogg"}));
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{GetParam().javaMethod}));
    EXPECT_EQ(h.eventsOf("scene").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SettingsLinks,
                         ::testing::Values(Link{&SceneSetting::buttonRate, "showRate"},
                                           Link{&SceneSetting::buttonMore, "showMore"},
                                           Link{&SceneSetting::buttonMail, "showMail"},
                                           Link{&SceneSetting::buttonFacebook, "showFacebook"},
                                           Link{&SceneSetting::buttonTwet, "showTwitter"}),
                         [](const auto& i) { return std::string(i.param.javaMethod); });

TEST_F(Settings, LinksDoNothingWhileFrozen) {
    GameHarness h;
    SceneSetting* s = open(h);
    h.advance(1.1f);
    s->frozen = true;
    h.clearEvents();
    for (auto* b : {s->buttonRate, s->buttonMore, s->buttonMail, s->buttonFacebook, s->buttonTwet})
        h.tap(*b);
    EXPECT_TRUE(h.javaCalls().empty());
    EXPECT_TRUE(h.soundsPlayed().empty());
}

TEST_F(Settings, CloseFadesToTheMenuWithItsTouchHeard) {
    GameHarness h;
    SceneSetting* s = open(h);
    h.advance(1.1f);
    h.clearEvents();
    h.tap(*s->buttonClose);
    EXPECT_TRUE(s->frozen);
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"StandIn"}));
    EXPECT_TRUE(h.director().isInTransition());
    // The touch comes after the stop of all effects, so it is heard.
    std::vector<std::string> order;
    for (const auto& e : h.events())
        if (e["ev"] == "sfx_stop_all" || e["ev"] == "sfx") order.push_back(e["ev"]);
    EXPECT_EQ(order, (std::vector<std::string>{"sfx_stop_all", "sfx"}));
}

TEST_F(Settings, ASecondCloseOrBackKeyDuringTheFadeDoesNothing) {
    GameHarness h;
    SceneSetting* s = open(h);
    h.advance(1.1f);
    h.back();
    ASSERT_TRUE(h.director().isInTransition());
    EXPECT_EQ(count(h.scenesOpened(), "StandIn"), 1);
    // The snapshot holds the first close's sounds, so anything the repeated presses add makes the
    // later comparison fail.
    const auto sounds = h.soundsPlayed();
    // The key cannot reach the scene during the fade; a direct second press is gated too.
    h.back();
    s->ButtonCloseCallback(s->buttonClose);
    s->onKeyPressed(engine::kKeyBack);
    h.step();
    EXPECT_EQ(count(h.scenesOpened(), "StandIn"), 1);
    EXPECT_EQ(h.soundsPlayed(), sounds);
    EXPECT_EQ(count(h.soundsPlayed(), "sfx/touch.ogg"), 1);
}

TEST_F(Settings, OtherKeysAndFrozenTouchesAreIgnored) {
    GameHarness h;
    SceneSetting* s = open(h);
    h.advance(1.1f);
    h.key(7);
    h.tap({700, 320});
    EXPECT_EQ(count(h.scenesOpened(), "StandIn"), 0);
    EXPECT_TRUE(h.inputs().back().claimed);
    s->frozen = true;
    h.clearRecords();
    h.down({700, 320});
    EXPECT_FALSE(h.inputs().back().claimed);
}
