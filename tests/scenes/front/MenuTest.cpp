/*
 * Drives the main menu through its opening, buttons, exit panel, music switch and mascot, while
 * the harness owns the scene, the clock and the event log. The opening plays the title at once and
 * a subtitle cue at 3 s, by which time the theme runs too, so tests that need music first advance
 * past that point. Opening the exit panel or leaving sets the menu's frozen flag, on which the
 * play button, the music switch and the mascot turn input down. Many tests clear the log after
 * opening, so that it holds just the effects of the input under test.
 */
#include <gtest/gtest.h>

#include "core/GlobalVar.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/skeleton/SkeletonNode.h"
#include "scenes/front/SceneMenu.h"
#include "tests/scenes/front/FrontTestSupport.h"

using engine::Vec2;
using fronttest::count;
using fronttest::layerOf;
using testsupport::GameHarness;

namespace {

const char* const kStandIns[] = {"SceneRestaurant", "SceneSetting"};

std::shared_ptr<engine::Scene> restaurantStandIn() {
    auto s = engine::Scene::create();
    s->setName("RestaurantStandIn");
    return s;
}
std::shared_ptr<engine::Scene> settingStandIn() {
    auto s = engine::Scene::create();
    s->setName("SettingStandIn");
    return s;
}

class MainMenu : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::overrideScene("SceneRestaurant", &restaurantStandIn);
        scenes::overrideScene("SceneSetting", &settingStandIn);
    }
    void TearDown() override {
        for (const char* name : kStandIns)
            scenes::overrideScene(name, nullptr);
    }

    // Uses EXPECT because gtest's ASSERT macros need a function returning void. The result is null
    // when no scene runs or the child tagged 1 is not a SceneMenu, and it belongs to the harness's
    // scene.
    SceneMenu* open(GameHarness& h) {
        EXPECT_TRUE(h.openScene("SceneMenu"));
        return layerOf<SceneMenu>(h);
    }

    static int musicPlays(const GameHarness& h) {
        int n = 0;
        for (const auto& e : h.eventsOf("music"))
            n += e["op"] == "play";
        return n;
    }

    // Compares the end of the path alone, so that a texture whose source carries a leading
    // directory still matches; a sprite without a texture gives false.
    static bool shows(const engine::Sprite& s, const std::string& path) {
        return s.texture() && s.texture()->source().ends_with(path);
    }
};

}  // namespace

TEST_F(MainMenu, OpeningGrowsTheButtonsParksTheExitPanelAndSpeaksTheTitle) {
    GameHarness h(1136, 768);
    SceneMenu* m = open(h);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"logEvent", "hideBanner"}));
    EXPECT_EQ(h.eventsOf("java")[0]["args"][0], "SceneMenu");
    EXPECT_FALSE(m->frozen);
    EXPECT_FALSE(m->titleReady);
    EXPECT_FALSE(m->overlay->isVisible());
    EXPECT_EQ(m->buttonMusic->selectedIndex(), 0);
    EXPECT_EQ(m->buttonPlay->scale(), 0.0f);
    // Window height 768 gives an offset of 64, and the parked exit panel waits one design height
    // of 640 higher: 299 + 64 + 640 = 1003, above the window's top edge.
    EXPECT_EQ(m->exitPanel->position(), (Vec2{568, 299 + 64 + 640}));
    EXPECT_EQ(m->buttonNo->position(), (Vec2{905, 489 + 64 + 640}));
    EXPECT_EQ(m->buttonExitApp->position(), (Vec2{114, 585 + 64 + 640}));
    EXPECT_EQ(m->buttonReview->position(), (Vec2{572, 166 + 64 + 640}));
    EXPECT_EQ(m->mascot.skeleton()->position(), (Vec2{161, 230 + 64}));

    h.advance(1.05f);
    EXPECT_EQ(m->mascot.skeleton()->currentAnimation(0), "DovozAziv");
    for (engine::Node* b :
         {static_cast<engine::Node*>(m->buttonPlay), static_cast<engine::Node*>(m->buttonMusic),
          static_cast<engine::Node*>(m->buttonSetting)})
        EXPECT_FLOAT_EQ(b->scale(), 1.0f);

    // Subtracting the clock makes this an absolute target: it runs on to 3.05 s, just past the
    // subtitle cue at 3.0, however far the steps so far have gone.
    h.advance(3.05f - static_cast<float>(h.time()));
    const auto sfx = h.eventsOf("sfx");
    ASSERT_EQ(sfx.size(), 2u);
    EXPECT_EQ(sfx[0]["name"], "sfx/title.ogg");
    EXPECT_NEAR(sfx[0]["t"].get<double>(), 0.0, 1e-6);
    const std::string sub = sfx[1]["name"];
    EXPECT_TRUE(sub == "sfx/title_sub1.ogg" || sub == "sfx/title_sub2.ogg") << sub;
    EXPECT_NEAR(sfx[1]["t"].get<double>(), 3.0, 1e-6);
    const auto music = h.eventsOf("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["name"], "sfx/theme.ogg");
}

TEST_F(MainMenu, TheIconChangesEverySecondCyclingOneToThree) {
    GameHarness h;
    SceneMenu* m = open(h);
    EXPECT_TRUE(shows(*m->moreAppsIcon, "gfx/SceneMenu/Icon3.png"));
    // Icon3 is shown from the start with iconIndex still 0. The ticks fall at about 1, 2, 3 and 4
    // s and set 1, 2, 3 and 1, so after 3 the index wraps to 1, not 0. The samples sit just before
    // the first tick and just after each of the four.
    const std::pair<float, int> expected[] = {{0.95f, 0}, {1.05f, 1}, {2.05f, 2}, {3.05f, 3}, {4.05f, 1}};
    for (const auto& [t, index] : expected) {
        h.advance(t - static_cast<float>(h.time()));
        EXPECT_EQ(m->iconIndex, index) << "at " << t;
        if (index > 0) {
            EXPECT_TRUE(shows(*m->moreAppsIcon, "gfx/SceneMenu/Icon" + std::to_string(index) + ".png"));
        }
    }
}

TEST_F(MainMenu, InterstitialIsAskedForOnTheSecondOpeningOnly) {
    GameHarness h;
    std::vector<int> asked;
    // Opens the menu four times under one harness, so the count is a running total: 0, 1, 1, 1
    // means a single request, made by the second opening. The number of openings therefore has to
    // outlive the scene object.
    for (int i = 0; i < 4; ++i) {
        open(h);
        h.step();
        asked.push_back(count(h.javaCalls(), "showInterstitial"));
    }
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 1, 1}));
}

TEST_F(MainMenu, TitleCannotBeReplayedUntilItsSubtitleCueHasFinished) {
    GameHarness h;
    SceneMenu* m = open(h);
    const Vec2 titleSpot{755, 520};
    h.advance(1.0f);
    h.tap(titleSpot);
    h.advance(7.4f - static_cast<float>(h.time()));  // before the shorter cue could end (3 + 4.5)
    h.tap(titleSpot);
    EXPECT_EQ(count(h.soundsPlayed(), "sfx/title.ogg"), 1);
    EXPECT_FALSE(m->titleReady);

    // The subtitle cue starts at 3 s and lasts 4.5 or 5.7 s depending on which of the two is
    // picked, so the title is ready at 7.5 or 8.7 s. Waiting up to 3 s from 7.4 covers both.
    ASSERT_TRUE(h.runUntil([&] { return m->titleReady; }, 3.0f));
    const double ready = h.time();
    EXPECT_TRUE(std::abs(ready - 7.5) < 0.02 || std::abs(ready - 8.7) < 0.02) << ready;
    const int titleActions = m->title->numberOfRunningActions();
    const int playActions = m->buttonPlay->numberOfRunningActions();
    h.tap(titleSpot);
    EXPECT_EQ(count(h.soundsPlayed(), "sfx/title.ogg"), 2);
    EXPECT_FALSE(m->titleReady);
    h.advance(3.1f);
    int subs = 0;
    for (const auto& s : h.soundsPlayed())
        subs += s.starts_with("sfx/title_sub");
    EXPECT_EQ(subs, 2);
    // The title's loop and the play button's hop are not started a second time.
    EXPECT_EQ(m->title->numberOfRunningActions(), titleActions);
    EXPECT_EQ(m->buttonPlay->numberOfRunningActions(), playActions);
    // The theme plays on; the second cue does not restart it.
    EXPECT_EQ(musicPlays(h), 1);
}

TEST_F(MainMenu, BackKeyTwiceOpensTheExitPanelOnce) {
    GameHarness h(1136, 768);
    SceneMenu* m = open(h);
    h.advance(1.1f);
    h.back();
    h.back();
    EXPECT_EQ(count(h.soundsPlayed(), "sfx/moveDown.ogg"), 1);
    EXPECT_TRUE(m->frozen);
    EXPECT_TRUE(m->overlay->isVisible());
    EXPECT_FALSE(m->buttonMusic->isEnabled());
    EXPECT_FALSE(m->buttonSetting->isEnabled());
    EXPECT_FALSE(m->buttonMoreApps->isEnabled());
    // The play button stays enabled, unlike the other three, so it takes the frozen flag to keep
    // it from leaving the menu while the panel shows.
    EXPECT_TRUE(m->buttonPlay->isEnabled());
    h.advance(0.6f);
    EXPECT_EQ(m->exitPanel->position(), (Vec2{568, 299 + 64}));
    EXPECT_EQ(m->buttonNo->position(), (Vec2{905, 489 + 64}));
    EXPECT_EQ(m->buttonExitApp->position(), (Vec2{114, 585 + 64}));
    EXPECT_EQ(m->buttonReview->position(), (Vec2{572, 166 + 64}));
    h.key(7);  // other keys do nothing
    EXPECT_EQ(count(h.soundsPlayed(), "sfx/moveDown.ogg"), 1);
}

TEST_F(MainMenu, NoButtonPutsThePanelBackAndThawsTheMenu) {
    GameHarness h;
    SceneMenu* m = open(h);
    h.advance(1.1f);
    h.back();
    h.advance(0.6f);
    h.tap(*m->buttonNo);
    EXPECT_FALSE(m->frozen);
    EXPECT_FALSE(m->overlay->isVisible());
    EXPECT_TRUE(m->buttonMusic->isEnabled() && m->buttonSetting->isEnabled() &&
                m->buttonMoreApps->isEnabled());
    h.advance(0.6f);
    // The panel returns to its parking place, 299 + 640 = 939, with no offset added as the default
    // window needs none. The next opening starts from there.
    EXPECT_EQ(m->exitPanel->position(), (Vec2{568, 299 + 640}));
    EXPECT_EQ(m->buttonReview->position(), (Vec2{572, 166 + 640}));
    // And it comes down again.
    h.back();
    EXPECT_EQ(count(h.soundsPlayed(), "sfx/moveDown.ogg"), 2);
}

TEST_F(MainMenu, PlayButtonDoesNothingWhileTheExitPanelShows) {
    GameHarness h;
    SceneMenu* m = open(h);
    h.advance(1.1f);
    h.back();
    h.advance(0.6f);
    h.clearEvents();
    // On the play button, clear of the rate button that overlaps its left end.
    h.tap({820, 206});
    h.tap(*m->buttonSetting);
    h.tap(*m->buttonMoreApps);
    // The music switch lies under the exit button now; it is disabled anyway.
    m->buttonMusic->activate();
    EXPECT_TRUE(h.scenesOpened().empty());
    EXPECT_TRUE(h.soundsPlayed().empty());
    EXPECT_TRUE(h.javaCalls().empty());
    EXPECT_EQ(m->buttonMusic->selectedIndex(), 0);
    EXPECT_TRUE(h.eventsOf("setting").empty());
}

TEST_F(MainMenu, ExitShutsTheAudioDownAndEndsTheEngine) {
    GameHarness h;
    SceneMenu* m = open(h);
    h.advance(1.1f);
    h.back();
    h.advance(0.6f);
    h.clearRecords();
    h.tap(*m->buttonExitApp);
    EXPECT_TRUE(h.director().hasEnded());
    std::vector<engine::AudioEngine::Event::Kind> kinds;
    for (const auto& s : h.sounds())
        kinds.push_back(s.event.kind);
    using K = engine::AudioEngine::Event::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::EffectPlay, K::Shutdown}));
    // The audio engine is shared by the whole process and the exit has just shut it down, so it is
    // started again for the tests that follow.
    engine::AudioEngine::init("null");
}

TEST_F(MainMenu, ReviewAndMoreAppsReachTheJavaSide) {
    GameHarness h;
    SceneMenu* m = open(h);
    h.advance(1.1f);
    h.clearEvents();
    h.tap(*m->buttonMoreApps);
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"showMore"}));
    // The rate button belongs to the exit panel, so the panel has to be opened and given 0.6 s to
    // come down before a tap can hit it.
    h.back();
    h.advance(0.6f);
    h.clearEvents();
    h.tap(*m->buttonReview);
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"showRate"}));
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/touch.ogg"}));
}

struct Leaving {
    engine::MenuItemImage* SceneMenu::*button;
    const char* opened;
    int nextScene;
};
class MainMenuLeaving : public MainMenu, public ::testing::WithParamInterface<Leaving> {};

TEST_P(MainMenuLeaving, FadesToItsScreenWithTheBannerBackAndTheMusicPlayingOn) {
    GameHarness h;
    SceneMenu* m = open(h);
    h.advance(3.5f);
    ASSERT_TRUE(engine::AudioEngine::shared().isMusicPlaying());
    h.clearEvents();
    // The dot binds tighter than ->*, so the member pointer is read from the parameter first, then
    // applied to this menu, and the button it yields is dereferenced for the tap.
    h.tap(*(m->*GetParam().button));
    EXPECT_EQ(m->nextScene, GetParam().nextScene);
    EXPECT_TRUE(m->frozen);
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{GetParam().opened}));
    EXPECT_TRUE(h.director().isInTransition());
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"showBanner"}));
    EXPECT_FALSE(m->isScheduled("gantiIcon"));
    EXPECT_TRUE(h.eventsOf("music").empty());
    EXPECT_TRUE(engine::AudioEngine::shared().isMusicPlaying());
    // The touch follows the stop of all effects.
    ASSERT_FALSE(h.events().empty());
    std::vector<std::string> order;
    for (const auto& e : h.events())
        if (e["ev"] == "sfx_stop_all" || e["ev"] == "sfx") order.push_back(e["ev"]);
    EXPECT_EQ(order, (std::vector<std::string>{"sfx_stop_all", "sfx"}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainMenuLeaving,
                         ::testing::Values(Leaving{&SceneMenu::buttonPlay, "RestaurantStandIn", 0},
                                           Leaving{&SceneMenu::buttonSetting, "SettingStandIn", 1}),
                         [](const auto& i) {
                             return std::string(i.param.nextScene == 0 ? "Play" : "Settings");
                         });

// --- the music switch ------------------------------------------------------------------------

TEST_F(MainMenu, MusicOffStoresTheSwitchAndStopsTheThemeAtOnce) {
    GameHarness h;
    SceneMenu* m = open(h);
    h.advance(3.5f);
    ASSERT_TRUE(engine::AudioEngine::shared().isMusicPlaying());
    h.clearEvents();
    h.tap(*m->buttonMusic);
    EXPECT_EQ(m->buttonMusic->selectedIndex(), 1);
    const auto settings = h.eventsOf("setting");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0]["key"], "MUSIC");
    EXPECT_EQ(settings[0]["value"], false);
    EXPECT_FALSE(GlobalVar::isMusicEnabled());
    const auto music = h.eventsOf("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["op"], "stop");
    // Both events carry the same game time: the music stops in the same frame in which the setting
    // is stored, with no fade or delay.
    EXPECT_EQ(music[0]["t"], settings[0]["t"]);
    EXPECT_FALSE(engine::AudioEngine::shared().isMusicPlaying());
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/touch.ogg"}));

    h.tap(*m->buttonMusic);
    EXPECT_EQ(m->buttonMusic->selectedIndex(), 0);
    EXPECT_TRUE(GlobalVar::isMusicEnabled());
    ASSERT_EQ(h.eventsOf("music").size(), 2u);
    EXPECT_EQ(h.eventsOf("music")[1]["op"], "play");
    EXPECT_EQ(h.eventsOf("music")[1]["name"], "sfx/theme.ogg");
    EXPECT_EQ(h.eventsOf("music")[1]["loop"], true);
}

struct SwitchOn {
    const char* playing;  // music playing when the switch turns on ("" for none)
    bool startsTheme;
};
class MainMenuMusicOn : public MainMenu, public ::testing::WithParamInterface<SwitchOn> {};

TEST_P(MainMenuMusicOn, StartsTheThemeOnlyWhenNothingPlays) {
    GameHarness h;
    // The switch is off before the menu opens, and the game theme is started straight on the audio
    // engine, past the switch. That gives a menu with music playing while the switch shows off.
    GlobalVar::setMusicEnabled(false);
    const std::string playing = GetParam().playing;
    if (!playing.empty()) engine::AudioEngine::shared().playMusic(playing, true);
    SceneMenu* m = open(h);
    EXPECT_EQ(m->buttonMusic->selectedIndex(), 1);
    h.advance(1.1f);
    h.clearEvents();
    h.tap(*m->buttonMusic);
    EXPECT_TRUE(GlobalVar::isMusicEnabled());
    EXPECT_EQ(musicPlays(h), GetParam().startsTheme ? 1 : 0);
    EXPECT_TRUE(engine::AudioEngine::shared().isMusicPlaying());
    // The title's later theme call leaves whatever plays alone.
    h.advance(2.5f);
    // The extra 2.5 s bring the clock to about 3.6, past the subtitle cue at 3 s, so a second
    // start of the theme would show in the count: 1 has to stay 1 and 0 has to stay 0.
    EXPECT_EQ(musicPlays(h), GetParam().startsTheme ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MainMenuMusicOn,
                         ::testing::Values(SwitchOn{"", true}, SwitchOn{"sfx/gameplay1.ogg", false}),
                         [](const auto& i) {
                             return std::string(i.param.startsTheme ? "Silence" : "GameThemePlaying");
                         });

TEST_F(MainMenu, MusicSwitchPressedWhileFrozenKeepsShowingTheStoredSwitch) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "music on" : "music off");
        GameHarness h;
        GlobalVar::setMusicEnabled(enabled);
        SceneMenu* m = open(h);
        h.advance(1.1f);
        m->frozen = true;  // as while the menu closes
        h.clearEvents();
        // Presses the item directly while the menu is frozen. The shown index has to match the
        // stored setting, 0 for on and 1 for off, so that a refused press cannot set the two
        // apart.
        m->buttonMusic->activate();
        EXPECT_EQ(m->buttonMusic->selectedIndex(), enabled ? 0 : 1);
        EXPECT_EQ(GlobalVar::isMusicEnabled(), enabled);
        EXPECT_TRUE(h.eventsOf("setting").empty());
        EXPECT_TRUE(h.soundsPlayed().empty());
    }
}

TEST_F(MainMenu, MusicDisabledAtStartShowsTheOffItemAndPlaysNothing) {
    GameHarness h;
    GlobalVar::setMusicEnabled(false);
    SceneMenu* m = open(h);
    EXPECT_EQ(m->buttonMusic->selectedIndex(), 1);
    h.advance(9.0f);
    EXPECT_TRUE(h.eventsOf("music").empty());
    EXPECT_FALSE(engine::AudioEngine::shared().isMusicPlaying());
}

// --- the mascot --------------------------------------------------------------------------------

TEST_F(MainMenu, MascotActsByItselfAfterEightQuietSecondsAndTouchesPutThatOff) {
    GameHarness h;
    SceneMenu* m = open(h);
    h.advance(7.9f);
    EXPECT_EQ(m->mascot.skeleton()->currentAnimation(0), "DovozAziv");
    h.tap({600, 400});  // anywhere: the timer starts again
    const double touched = h.time();
    // Runs to 7.9 s after the tap, nearly 16 s after the opening. The mascot is still idle then,
    // so the tap restarted the eight seconds; the next 0.2 s take it over the limit, to 8.1.
    h.advance(static_cast<float>(touched + 7.9 - h.time()));
    EXPECT_EQ(m->mascot.skeleton()->currentAnimation(0), "DovozAziv");
    EXPECT_FALSE(m->mascot.mascotBusy);
    h.advance(0.2f);
    EXPECT_EQ(m->mascot.skeleton()->currentAnimation(0), "RodizOvud");
    EXPECT_TRUE(m->mascot.mascotBusy);
    ASSERT_TRUE(h.runUntil([&] { return !m->mascot.mascotBusy; }, 10.0f));
    EXPECT_EQ(m->mascot.skeleton()->currentAnimation(0), "DovozAziv");
    // Back to idle, the timer runs again.
    EXPECT_NE(m->actionByTag(Mascot::kTimerTag), nullptr);
    ASSERT_TRUE(h.runUntil([&] { return m->mascot.mascotBusy; }, 8.5f));
    EXPECT_EQ(m->mascot.skeleton()->currentAnimation(0), "RodizOvud");
}

TEST_F(MainMenu, TappingTheMascotPlaysItsReactionOnceAtATime) {
    GameHarness h;
    SceneMenu* m = open(h);
    h.advance(1.1f);
    h.clearEvents();
    h.tap(*m->mascot.skeleton());
    EXPECT_TRUE(m->mascot.mascotBusy);
    EXPECT_EQ(m->mascot.skeleton()->currentAnimation(0), "VadozOdaz");
    ASSERT_EQ(h.soundsPlayed().size(), 1u);
    const std::string voice = h.soundsPlayed()[0];
    EXPECT_TRUE(voice == "sfx/chara_menu1.ogg" || voice == "sfx/chara_menu2.ogg") << voice;
    // The mascot is still busy, so this tap adds no voice. Once it is idle again the next tap
    // does, which makes two in all.
    h.tap(*m->mascot.skeleton());
    EXPECT_EQ(h.soundsPlayed().size(), 1u);
    ASSERT_TRUE(h.runUntil([&] { return !m->mascot.mascotBusy; }, 10.0f));
    EXPECT_EQ(m->mascot.skeleton()->currentAnimation(0), "DovozAziv");
    h.tap(*m->mascot.skeleton());
    EXPECT_EQ(h.soundsPlayed().size(), 2u);
}

TEST_F(MainMenu, FrozenMenuClaimsNoTouch) {
    GameHarness h;
    SceneMenu* m = open(h);
    h.advance(1.1f);
    m->frozen = true;
    // Empties the recorded inputs, so that front() below is the tap made here. The touch must stay
    // unclaimed, which is more than the mascot merely not reacting to it.
    h.clearRecords();
    h.tap(*m->mascot.skeleton());
    EXPECT_FALSE(h.inputs().front().claimed);
    EXPECT_FALSE(m->mascot.mascotBusy);
}
