/*
 * Runs the shared audio engine on its silent backend and checks the bookkeeping callers rely on:
 * handles, active effect counts, music state, kept sound data and observer events. Nothing here
 * waits for time to pass, because one-shot effects end at once on this backend and loops last
 * until they are stopped. Several tests delete a sound file after it was loaded, which tells data
 * kept in memory apart from a fresh read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/engine/audio/AudioTestSupport.h"

using namespace audiotest;
using engine::AudioEngine;
using Kind = AudioEngine::Event::Kind;

namespace {

class NullAudio : public AudioFixture {
protected:
    NullAudio() : AudioFixture("null") {}
};

}  // namespace

TEST(AudioEngineShared, PlaysNothingButStillWorksBeforeInit) {
    testsupport::TempAssets assets;
    installSounds(assets.folder());
    // The engine is shared by the whole test program, so it is shut down first to undo any init
    // left by an earlier test.
    AudioEngine::shared().shutdown();
    EXPECT_STREQ(AudioEngine::shared().backendName(), "null");
    EXPECT_NE(AudioEngine::shared().playEffect("sfx/short.ogg"), 0u);
}

TEST_F(NullAudio, HandsOutHandlesForFilesThatExistAndZeroForOthers) {
    const unsigned a = audio().playEffect("sfx/short.ogg");
    const unsigned b = audio().playEffect("sfx/short.ogg");
    EXPECT_NE(a, 0u);
    EXPECT_GT(b, a);
    // The missing file is asked for twice, yet just one log line is expected for it below.
    EXPECT_EQ(audio().playEffect("sfx/gone.ogg"), 0u);
    EXPECT_EQ(audio().playEffect("sfx/gone.ogg"), 0u);
    EXPECT_EQ(log_.countContaining("sfx/gone.ogg"), 1);
    EXPECT_GT(audio().playEffect("sfx/short.ogg"), b) << "a failed play uses up no handle it could reuse";
}

TEST_F(NullAudio, LoopingEffectsRunUntilStoppedAndOneShotsEndAtOnce) {
    audio().playEffect("sfx/short.ogg");
    EXPECT_EQ(audio().activeEffectCount(), 0);
    const unsigned a = audio().playEffect("sfx/long.ogg", true);
    const unsigned b = audio().playEffect("sfx/long.ogg", true);
    audio().playEffect("sfx/long.ogg", true);
    EXPECT_EQ(audio().activeEffectCount(), 3);
    audio().stopEffect(a);
    // Stopping the same handle again must not take another loop down with it: the count goes from
    // 3 to 2, not to 1.
    audio().stopEffect(a);
    EXPECT_EQ(audio().activeEffectCount(), 2);
    // Paused effects still count as active, so neither call changes the 2.
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    EXPECT_EQ(audio().activeEffectCount(), 2);
    audio().stopAllEffects();
    EXPECT_EQ(audio().activeEffectCount(), 0);
    // This handle already ended with stopAllEffects, and stopping it late must do no harm.
    audio().stopEffect(b);
}

TEST_F(NullAudio, MusicStateFollowsTheCalls) {
    audio().playMusic("sfx/tune.ogg", false);
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().stopMusic();
    // Resume acts on paused music only. After a stop it must not start the track again.
    audio().resumeMusic();
    EXPECT_FALSE(audio().isMusicPlaying());

    // stopMusic without an argument keeps the loaded data, so the next play succeeds with the file
    // gone. stopMusic(true) releases it, and the play after that has to read the file and fails.
    std::filesystem::remove(file("sfx/tune.ogg"));
    audio().playMusic("sfx/tune.ogg", true);
    EXPECT_TRUE(audio().isMusicPlaying()) << "kept music plays without its file";
    audio().stopMusic(true);
    audio().playMusic("sfx/tune.ogg", true);
    EXPECT_FALSE(audio().isMusicPlaying());
    // Starts a track that works, so that the failed play below has something to silence.
    audio().playMusic("sfx/long.ogg", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().playMusic("sfx/gone.ogg", true);
    EXPECT_FALSE(audio().isMusicPlaying()) << "a failed play leaves no old track sounding";
}

TEST_F(NullAudio, PreloadedEffectPlaysWithoutItsFileUntilUnloaded) {
    audio().preloadEffect("sfx/long.ogg");
    // With the file gone, a successful play can only come from the preloaded data, and the play
    // after the unload has to fail.
    std::filesystem::remove(file("sfx/long.ogg"));
    EXPECT_NE(audio().playEffect("sfx/long.ogg"), 0u);
    audio().unloadEffect("sfx/long.ogg");
    EXPECT_EQ(audio().playEffect("sfx/long.ogg"), 0u);
}

// Observers see every call, in order, with what it was given and what it returned, and
// also for calls that played nothing.
TEST_F(NullAudio, ObserversSeeEveryCall) {
    std::vector<AudioEngine::Event> seen;
    // The engine outlives single tests, so the observer count is compared with its starting value,
    // not with zero.
    const std::size_t before = audio().observerCount();
    const int id = audio().addObserver([&](const AudioEngine::Event& e) { seen.push_back(e); });
    int otherCalls = 0;
    const int other = audio().addObserver([&](const AudioEngine::Event&) { ++otherCalls; });
    EXPECT_EQ(audio().observerCount(), before + 2);

    audio().playMusic("sfx/tune.ogg", true);
    audio().pauseMusic();
    audio().resumeMusic();
    audio().stopMusic(true);
    const unsigned h = audio().playEffect("sfx/long.ogg", true, 1.0f, -0.5f, 0.25f);
    const unsigned missing = audio().playEffect("sfx/gone.ogg");
    audio().stopEffect(h);
    audio().stopAllEffects();
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().preloadEffect("sfx/short.ogg");
    audio().unloadEffect("sfx/short.ogg");
    // Removed before the shutdown, so this observer misses that one event and ends with 12 calls
    // where the first sees 13.
    audio().removeObserver(other);
    audio().shutdown();
    audio().removeObserver(id);
    EXPECT_EQ(audio().observerCount(), before);
    // Made after both observers are gone. If it were still reported, the size check below would
    // find 14 events.
    audio().playEffect("sfx/short.ogg");

    struct Expected {
        Kind kind;
        const char* path;
        bool loop;
        unsigned handle;
    };
    const std::vector<Expected> expected = {
        {Kind::MusicPlay, "sfx/tune.ogg", true, 0},
        {Kind::MusicPause, "", false, 0},
        {Kind::MusicResume, "", false, 0},
        {Kind::MusicStop, "", false, 0},
        {Kind::EffectPlay, "sfx/long.ogg", true, h},
        {Kind::EffectPlay, "sfx/gone.ogg", false, missing},
        {Kind::EffectStop, "", false, h},
        {Kind::EffectStopAll, "", false, 0},
        {Kind::EffectPauseAll, "", false, 0},
        {Kind::EffectResumeAll, "", false, 0},
        {Kind::Preload, "sfx/short.ogg", false, 0},
        {Kind::Unload, "sfx/short.ogg", false, 0},
        {Kind::Shutdown, "", false, 0},
    };
    // Must be fatal, because the loop and the checks after it index into seen.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].kind, expected[i].kind);
        EXPECT_EQ(seen[i].path, expected[i].path);
        EXPECT_EQ(seen[i].loop, expected[i].loop);
        EXPECT_EQ(seen[i].handle, expected[i].handle);
    }
    EXPECT_EQ(missing, 0u);
    // Index 3 is the MusicStop made with true, and index 4 is the looping effect with its own pan
    // and gain.
    EXPECT_TRUE(seen[3].releaseData);
    EXPECT_FLOAT_EQ(seen[4].pan, -0.5f);
    EXPECT_FLOAT_EQ(seen[4].gain, 0.25f);
    EXPECT_EQ(otherCalls, 12);
}

TEST_F(NullAudio, AnObserverMayRemoveItselfWhileBeingTold) {
    int calls = 0;
    // Declared ahead of the lambda and captured by reference, since the real id is known only
    // after addObserver returns. A copy would still hold 0.
    int id = 0;
    id = audio().addObserver([&](const AudioEngine::Event&) {
        ++calls;
        audio().removeObserver(id);
    });
    audio().stopAllEffects();
    // The second call shows that the removal took effect: calls stays at 1.
    audio().stopAllEffects();
    EXPECT_EQ(calls, 1);
}
