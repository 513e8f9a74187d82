/*
 * Tests the game-wide helpers: random draws, label text, music and sound, stored statistics,
 * interstitial pacing, Java calls and node placement. The helpers are static and share their
 * state, so most tests that touch settings, audio or Java build a GameHarness first and then read
 * its recorded events. Values are usually written through one helper and read back through its
 * partner, while a few tests seed the settings store directly to reach a state quickly.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/game/GameHarness.h"

using testsupport::GameHarness;

TEST(GlobalVarRandom, StaysWithinBothEnds) {
    GameHarness h;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = GlobalVar::getRandom(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        seen.insert(v);
        // Equal ends leave one possible result.
        ASSERT_EQ(GlobalVar::getRandom(5, 5), 5);
        const int wide = GlobalVar::getRandom(-7, 1000000);
        ASSERT_GE(wide, -7);
        ASSERT_LE(wide, 1000000);
    }
    // The bounds checks alone would pass if one end were never drawn; the set proves that both
    // ends are included.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // The full 32-bit span has range 0 and must not divide by it; its draws still spread
    // over both signs.
    bool negative = false, positive = false;
    // The span is 2^32, which wraps to 0 in 32 bits. With evenly spread draws, 64 in a row of one
    // sign is practically impossible.
    for (int i = 0; i < 64; ++i) {
        const int v = GlobalVar::getRandom(INT32_MIN, INT32_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(GlobalVarRandom, SameSeedSameDraws) {
    std::vector<int> a, b;
    GlobalVar::seedRandom(42);
    for (int i = 0; i < 20; ++i)
        a.push_back(GlobalVar::getRandom(1, 10));
    // Seeding again must rewind the generator completely, so the second run repeats all 20 draws
    // in order.
    GlobalVar::seedRandom(42);
    for (int i = 0; i < 20; ++i)
        b.push_back(GlobalVar::getRandom(1, 10));
    EXPECT_EQ(a, b);
}

// The digit count is a minimum width: 7 at width 3 shows 007, while 1000 at width 3 keeps its four
// digits. Widths 0 and 5 are outside what the helper formats and leave the label as it was.
struct LabelCase {
    int value;
    int digits;
    const char* shown;
};

class LabelFormat : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelFormat, PadsToTheDigitCount) {
    // The starting text doubles as the expected result for the refused widths.
    auto label = engine::Label::create("unchanged");
    GlobalVar::setLabelWithValue(label.get(), GetParam().value, GetParam().digits);
    EXPECT_EQ(label->string(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, LabelFormat,
                         ::testing::Values(LabelCase{7, 3, "007"}, LabelCase{1000, 3, "1000"},
                                           LabelCase{7, 1, "7"}, LabelCase{42, 2, "42"},
                                           LabelCase{5, 2, "05"}, LabelCase{99, 3, "099"},
                                           LabelCase{123, 4, "0123"}, LabelCase{9, 4, "0009"},
                                           LabelCase{12345, 4, "12345"}, LabelCase{7, 5, "unchanged"},
                                           LabelCase{7, 0, "unchanged"}));

TEST(GlobalVarLabel, TimerShowsMinutesAndSeconds) {
    auto label = engine::Label::create("");
    // Minutes are not carried into hours: 605 is 10 minutes and 5 seconds, and 3600 shows as
    // 60:00.
    const std::pair<int, const char*> cases[] = {
        {605, "10:05"}, {0, "00:00"}, {59, "00:59"}, {3600, "60:00"}};
    for (const auto& [seconds, shown] : cases) {
        GlobalVar::setLabelTimer(label.get(), seconds);
        EXPECT_EQ(label->string(), shown) << seconds;
    }
}

TEST(GlobalVarMusic, SwitchIsStoredAndGatesEveryTheme) {
    GameHarness h;
    EXPECT_TRUE(GlobalVar::isMusicEnabled());  // fresh install
    GlobalVar::setMusicEnabled(false);
    // A second store opened on the same path shows that the switch reached the file and not just
    // memory. The fallback of true cannot produce the expected false.
    engine::SettingsStore reread(h.settingsPath());
    EXPECT_FALSE(reread.getBool("MUSIC", true));
    GlobalVar::playMainTheme();
    GlobalVar::playGameTheme();
    GlobalVar::playGameTheme3();
    GlobalVar::playGameTheme8();
    // Other music operations may be recorded; only a play would break the gate.
    for (const auto& e : h.eventsOf("music"))
        EXPECT_NE(e["op"], "play") << e.dump();
    EXPECT_FALSE(engine::AudioEngine::shared().isMusicPlaying());
}

TEST(GlobalVarMusic, MainThemeLeavesAGameThemeRunning) {
    GameHarness h;
    GlobalVar::playGameTheme2();
    GlobalVar::playMainTheme();
    const auto music = h.eventsOf("music");
    ASSERT_FALSE(music.empty());
    std::vector<std::string> plays;
    // Only play events are collected, so a single entry means the main theme's call started
    // nothing over the running game theme.
    for (const auto& e : music)
        if (e["op"] == "play") plays.push_back(e["name"]);
    EXPECT_EQ(plays, (std::vector<std::string>{"sfx/gameplay2.ogg"}));
    // A game theme replaces what plays, stopping it first without releasing it.
    GlobalVar::playGameTheme4();
    EXPECT_EQ(h.eventsOf("music").back()["name"], "sfx/gameplay4.ogg");
}

TEST(GlobalVarSound, AppendsTheExtensionAndRefusesNamesTooLongForThePathBuffer) {
    GameHarness h;
    const unsigned once = GlobalVar::playEffect("sfx/touch");
    const unsigned loop = GlobalVar::playEffectLoop("sfx/touch");
    const auto played = h.eventsOf("sfx");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0]["name"], "sfx/touch.ogg");
    EXPECT_EQ(played[0]["loop"], false);
    // Both hand back the handle, so a caller can stop that one effect.
    EXPECT_NE(once, 0u);
    EXPECT_EQ(played[0]["handle"], once);
    EXPECT_EQ(played[1]["loop"], true);
    EXPECT_EQ(played[1]["handle"], loop);

    h.clearEvents();
    // 1019 characters + ".ogg" + the terminator fill the buffer exactly; one more does not fit.
    const std::string fits(GlobalVar::kPathBufferSize - 5, 'a');
    // 1020 characters + 4 + 1 make 1025, one over the buffer.
    const std::string tooLong(GlobalVar::kPathBufferSize - 4, 'a');
    GlobalVar::playEffect(fits.c_str());
    EXPECT_EQ(GlobalVar::playEffect(tooLong.c_str()), 0u);
    EXPECT_EQ(GlobalVar::playEffectLoop(tooLong.c_str()), 0u);
    GlobalVar::playBackgroundMusic(tooLong.c_str(), true);
    const auto after = h.eventsOf("sfx");
    // Of the four calls above, only the fitting one may leave a sound event. The refused effects
    // return handle 0, and the refused music leaves no event at all.
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["name"].get<std::string>().size(), fits.size() + 4);
    EXPECT_TRUE(h.eventsOf("music").empty());
}

TEST(GlobalVarStatistics, ScoresCountersAndDates) {
    GameHarness h;
    EXPECT_TRUE(GlobalVar::setScoresModule(2, 50));
    // A score is stored only when it beats the old one, and the return value tells whether that
    // happened.
    EXPECT_FALSE(GlobalVar::setScoresModule(2, 50));  // equal: nothing stored
    EXPECT_FALSE(GlobalVar::setScoresModule(2, 10));
    EXPECT_EQ(GlobalVar::getHighScores(2), 50);
    EXPECT_EQ(GlobalVar::getHighScoresModule(2), "50");

    // Starting at 998 reaches the cap in two steps: the first increment gives 999 and the second
    // leaves it there.
    engine::SettingsStore::shared().setInt("tries", 998);
    GlobalVar::incrementUsing("tries");
    GlobalVar::incrementUsing("tries");
    EXPECT_EQ(GlobalVar::getUsing("tries"), 999);

    // This setter counts uses, so two calls read back as 2, while the next one stores the number
    // it is given.
    GlobalVar::setUsedModule(1);
    GlobalVar::setUsedModule(1);
    EXPECT_EQ(GlobalVar::getUsedModule(1), "2 X");
    GlobalVar::setBintangModule(1, 3);
    EXPECT_EQ(GlobalVar::getBintangModule(1), "3 X");

    // 3725 s: 62 minutes (over 60: one hour and 2 minutes) and 5 seconds.
    GlobalVar::setLengthModule(4, 3725);
    EXPECT_EQ(GlobalVar::getLengthModule(4), "01:02:05");
    // 600 s: 10 minutes stay minutes.
    GlobalVar::setLengthModule(5, 600);
    EXPECT_EQ(GlobalVar::getLengthModule(5), "00:10:00");

    EXPECT_EQ(GlobalVar::getStartModule(3), "-");
    // The date parts are written straight to the store so the result does not depend on today. An
    // existing date must survive the call below, and day and month are padded to two digits when
    // read.
    engine::SettingsStore::shared().setInt("start_d3", 7);
    engine::SettingsStore::shared().setInt("start_m3", 3);
    engine::SettingsStore::shared().setInt("start_y3", 2016);
    GlobalVar::setStartModule(3);  // the first start date stays
    EXPECT_EQ(GlobalVar::getStartModule(3), "07-03-2016");
}

TEST(GlobalVarInterstitial, RequestedOnTheSecondFifthAndEighthCall) {
    GameHarness h;
    std::vector<int> requested;
    for (int call = 1; call <= 9; ++call) {
        // Clearing on each turn keeps a request from an earlier call from being counted again.
        h.clearEvents();
        GlobalVar::jniShowInterstitialAds();
        if (!h.javaCalls().empty() && h.javaCalls().back() == "showInterstitial") requested.push_back(call);
    }
    // These are the calls that leave remainder 2 when divided by 3; the counter still counts the
    // others.
    EXPECT_EQ(requested, (std::vector<int>{2, 5, 8}));
    EXPECT_EQ(GlobalVar::interstitialCounter, 9);
}

TEST(GlobalVarJava, WithoutAVmCallsReportUndeliveredAndBoolsAreFalse) {
    GameHarness h;
    GlobalVar::jniLogEvent("SceneSplash");
    EXPECT_FALSE(GlobalVar::jniIsBannerLoaded());
    EXPECT_FALSE(GlobalVar::jniIsTablet());
    const auto calls = h.eventsOf("java");
    // All three calls are recorded although none can be delivered, so the order here is the order
    // of the calls above.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]["method"], "logEvent");
    EXPECT_EQ(calls[0]["args"], nlohmann::json::array({"SceneSplash"}));
    EXPECT_EQ(calls[0]["delivered"], false);
}

TEST(Placement, ChildrenKeepTheirPlaceOnScreen) {
    auto parent = engine::Sprite::create("gfx/Ceklis.png");
    parent->setContentSize({200, 100});
    parent->setPosition(500, 300);
    auto child = engine::Node::create();
    child->setPosition(520, 330);
    CustomVar::addChildToParent(parent.get(), child.get());
    EXPECT_EQ(child->parent(), parent.get());
    // The parent's lower left corner is at (500 - 100, 300 - 50) = (400, 250), so the child at
    // (520, 330) becomes (120, 80) inside it.
    EXPECT_EQ(child->position(), (engine::Vec2{120, 80}));
    const engine::Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 520, 1e-3);
    EXPECT_NEAR(world.y, 330, 1e-3);

    auto sprite = engine::Sprite::create("gfx/Ceklis.png");
    sprite->setContentSize({40, 20});
    sprite->setPosition(100, 100);
    GlobalVar::setAnchor(sprite.get(), {0, 0});
    // Moving the anchor from the centre to the corner would shift the picture, so the position
    // makes up for it: 100 - 20 = 80 and 100 - 10 = 90. The box origin below confirms that the
    // sprite stayed put.
    EXPECT_EQ(sprite->position(), (engine::Vec2{80, 90}));
    EXPECT_EQ(sprite->boundingBox().origin, (engine::Vec2{80, 90}));
}
