/*
 * Runs the audio engine on the SDL mixer with real Ogg files, first through the shared engine and
 * then on a backend object of its own for channel, pause and memory figures the engine does not
 * expose. Sounds end on the mixer's own thread, so tests that depend on an ending poll with
 * waitUntil, while the others use looping effects that cannot end midway. The last test breaks the
 * SDL driver setting on purpose to check the fallback, then restores the environment and leaves
 * the engine shut down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace audiotest;
using engine::AudioEngine;
using engine::SdlAudioBackend;

namespace {

class SdlAudio : public AudioFixture {
protected:
    SdlAudio() : AudioFixture("sdl") {}
};

}  // namespace

TEST_F(SdlAudio, HandlesAreUniqueAndIncreasingEvenAcrossARestart) {
    std::vector<unsigned> handles;
    for (int i = 0; i < 5; ++i)
        handles.push_back(audio().playEffect("sfx/short.ogg"));
    audio().stopAllEffects();
    handles.push_back(audio().playEffect("sfx/long.ogg", true));
    // The restart must not begin the numbering again. Otherwise a handle kept from before it could
    // stop an unrelated new effect.
    audio().shutdown();
    AudioEngine::init("sdl");
    handles.push_back(audio().playEffect("sfx/long.ogg", true));
    for (std::size_t i = 0; i < handles.size(); ++i) {
        EXPECT_NE(handles[i], 0u) << i;
        if (i > 0) {
            EXPECT_GT(handles[i], handles[i - 1]) << i;
        }
    }
}

TEST_F(SdlAudio, MissingOrUndecodableFileGivesZeroAndLogsOnce) {
    EXPECT_EQ(audio().playEffect("sfx/nothere.ogg"), 0u);
    EXPECT_EQ(audio().playEffect("sfx/nothere.ogg", true), 0u);
    // Two plays and a preload fail on the same path, and together they may log one line only.
    audio().preloadEffect("sfx/nothere.ogg");
    EXPECT_EQ(log_.countContaining("sfx/nothere.ogg"), 1);

    // This file exists but cannot be decoded, so it reaches a different failure than a missing
    // one, with the same result for the caller.
    EXPECT_EQ(audio().playEffect("sfx/broken.ogg"), 0u);
    EXPECT_EQ(audio().playEffect("sfx/broken.ogg"), 0u);
    EXPECT_EQ(log_.countContaining("sfx/broken.ogg"), 1);

    audio().playMusic("sfx/nomusic.ogg", true);
    audio().playMusic("sfx/nomusic.ogg", true);
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(log_.countContaining("sfx/nomusic.ogg"), 1);
    EXPECT_EQ(audio().activeEffectCount(), 0);
}

TEST_F(SdlAudio, StopOneStopsOnlyThatEffectAndStopAllStopsTheRest) {
    const unsigned a = audio().playEffect("sfx/long.ogg", true);
    const unsigned b = audio().playEffect("sfx/long.ogg", true);
    const unsigned c = audio().playEffect("sfx/long.ogg", true);
    ASSERT_EQ(audio().activeEffectCount(), 3);
    audio().stopEffect(b);
    EXPECT_EQ(audio().activeEffectCount(), 2);
    audio().stopEffect(b);  // twice: nothing more stops
    // Zero is what a failed play returns, so callers may well pass it on. Neither it nor a handle
    // that was not given out here may stop anything.
    audio().stopEffect(0);
    audio().stopEffect(c + 1000);
    EXPECT_EQ(audio().activeEffectCount(), 2);
    audio().stopAllEffects();
    EXPECT_EQ(audio().activeEffectCount(), 0);
    audio().stopEffect(a);
    // Stopping everything must leave the engine able to play again.
    EXPECT_NE(audio().playEffect("sfx/long.ogg", true), 0u);
}

TEST_F(SdlAudio, FinishedEffectFreesItsChannelAndItsHandleStopsNothing) {
    const unsigned shortOne = audio().playEffect("sfx/short.ogg");
    ASSERT_NE(shortOne, 0u);
    // The short sound lasts 0.05 s and the default limit is 3 s, which leaves plenty of room on a
    // slow machine.
    ASSERT_TRUE(waitUntil([] { return AudioEngine::shared().activeEffectCount() == 0; }));
    // The freed channel is the first one free, so the loop is started on it.
    const unsigned loop = audio().playEffect("sfx/long.ogg", true);
    ASSERT_NE(loop, 0u);
    // The old handle's channel now carries the loop. A handle tied to the channel alone would stop
    // it, and the count would drop to 0.
    audio().stopEffect(shortOne);
    EXPECT_EQ(audio().activeEffectCount(), 1);
    audio().stopEffect(loop);
    EXPECT_EQ(audio().activeEffectCount(), 0);
}

TEST_F(SdlAudio, ManyEffectsAtOnceAllGetHandlesAndAllPlay) {
    // Three times the initial number of channels, so the mixer has to grow while effects are
    // already sounding.
    const int count = 3 * SdlAudioBackend::kInitialChannels;
    std::vector<unsigned> handles;
    for (int i = 0; i < count; ++i)
        handles.push_back(audio().playEffect("sfx/long.ogg", true));
    for (unsigned h : handles)
        EXPECT_NE(h, 0u);
    EXPECT_EQ(audio().activeEffectCount(), count);
    // Each handle still stops its own effect after the channels grew.
    audio().stopEffect(handles.front());
    audio().stopEffect(handles.back());
    // The first handle dates from before the growth and the last from after it, so exactly two
    // effects are gone.
    EXPECT_EQ(audio().activeEffectCount(), count - 2);
}

TEST_F(SdlAudio, MusicPlayPauseResumeStop) {
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().playMusic("sfx/long.ogg", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().stopMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();  // resuming stopped music does not start it
    EXPECT_FALSE(audio().isMusicPlaying());
    // A play after a pause plays, and a new track replaces the old one.
    audio().playMusic("sfx/long.ogg", true);
    audio().pauseMusic();
    audio().playMusic("sfx/tune.ogg", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    // Effects and music are separate.
    audio().stopAllEffects();
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(SdlAudio, StoppedMusicStaysLoadedUnlessReleased) {
    audio().playMusic("sfx/long.ogg", true);
    audio().stopMusic();
    // From here on a play can succeed only from data still in memory.
    std::filesystem::remove(file("sfx/long.ogg"));
    audio().playMusic("sfx/long.ogg", true);
    EXPECT_TRUE(audio().isMusicPlaying()) << "kept music plays without its file";
    audio().stopMusic(true);
    audio().playMusic("sfx/long.ogg", true);
    EXPECT_FALSE(audio().isMusicPlaying()) << "released music must be read again";
}

TEST_F(SdlAudio, MusicPlayedOnceEndsByItselfAndLoopedMusicDoesNot) {
    audio().playMusic("sfx/tune.ogg", false);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_TRUE(waitUntil([] { return !AudioEngine::shared().isMusicPlaying(); }));
    audio().playMusic("sfx/short.ogg", true);
    // The probe lasts 0.2 s and the music 0.05 s, so by the time the probe ends the music has come
    // round about four times.
    const unsigned probe = audio().playEffect("sfx/tune.ogg");
    ASSERT_NE(probe, 0u);
    // Outlive several loops of the music.
    ASSERT_TRUE(waitUntil([] { return AudioEngine::shared().activeEffectCount() == 0; }));
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(SdlAudio, EffectsAreDecodedOncePerPathUntilUnloaded) {
    audio().preloadEffect("sfx/long.ogg");
    std::filesystem::remove(file("sfx/long.ogg"));
    const unsigned playing = audio().playEffect("sfx/long.ogg", true);
    EXPECT_NE(playing, 0u) << "preloaded effect plays without its file";
    // Unloading frees data that the loop is still reading, so the loop has to be stopped as part
    // of it.
    audio().unloadEffect("sfx/long.ogg");
    EXPECT_EQ(audio().activeEffectCount(), 0) << "unloading stops what plays it";
    EXPECT_EQ(audio().playEffect("sfx/long.ogg", true), 0u);
}

TEST_F(SdlAudio, OutOfRangePanGainAndPitchStillPlay) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The last three arguments are pitch, pan and gain. Pan -3 and gain 7 are out of range, and
    // the next call passes NaN for both.
    EXPECT_NE(audio().playEffect("sfx/long.ogg", true, 0.5f, -3.0f, 7.0f), 0u);
    EXPECT_NE(audio().playEffect("sfx/long.ogg", true, 2.0f, nan, nan), 0u);
    // A gain of 0 is silent but still occupies a channel, so it counts as active.
    EXPECT_NE(audio().playEffect("sfx/long.ogg", true, 1.0f, 1.0f, 0.0f), 0u);
    EXPECT_EQ(audio().activeEffectCount(), 3);
    // Two of the calls ask for a pitch other than 1, yet the message comes once.
    EXPECT_EQ(log_.countContaining("pitch"), 1);
}

// The backend alone, for what the engine's interface does not show.
class SdlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        installSounds(assets_.folder());
        // Opens a backend directly, without the shared engine, so each test picks its own handles
        // and passes full file paths.
        backend_ = SdlAudioBackend::open();
        ASSERT_NE(backend_, nullptr);
    }
    std::string file(const char* name) const { return assets_.folder() + "/sfx/" + name; }

    testsupport::TempAssets assets_;
    std::unique_ptr<SdlAudioBackend> backend_;
};

TEST_F(SdlBackend, PauseAllHoldsEveryEffectAndResumeAllLetsThemGoOn) {
    ASSERT_TRUE(backend_->playEffect(1, file("long.ogg"), true, 1, 0, 1));
    // A one-shot that would end after 0.05 s if the pause did not hold it. That makes the paused
    // count of 2 a real check.
    ASSERT_TRUE(backend_->playEffect(2, file("short.ogg"), false, 1, 0, 1));
    backend_->pauseAllEffects();
    EXPECT_EQ(backend_->pausedEffectCount(), 2);
    EXPECT_EQ(backend_->activeEffectCount(), 2) << "paused effects are still there";
    // An effect started while the others are paused plays.
    ASSERT_TRUE(backend_->playEffect(3, file("long.ogg"), true, 1, 0, 1));
    EXPECT_EQ(backend_->pausedEffectCount(), 2);
    backend_->resumeAllEffects();
    EXPECT_EQ(backend_->pausedEffectCount(), 0);
    // Three effects are left after the resume. The two loops stay and the short one finishes,
    // which shows that it really went on.
    EXPECT_TRUE(waitUntil([this] { return backend_->activeEffectCount() == 2; })) << "the short one ends";
}

TEST_F(SdlBackend, ChannelsGrowWhenAllAreBusyInsteadOfDroppingACue) {
    EXPECT_EQ(backend_->channelCount(), SdlAudioBackend::kInitialChannels);
    // One effect more than there are channels at the start, all looping so that none is freed in
    // the meantime.
    for (unsigned h = 1; h <= SdlAudioBackend::kInitialChannels + 1; ++h)
        ASSERT_TRUE(backend_->playEffect(h, file("long.ogg"), true, 1, 0, 1)) << h;
    EXPECT_GT(backend_->channelCount(), SdlAudioBackend::kInitialChannels);
    EXPECT_EQ(backend_->activeEffectCount(), SdlAudioBackend::kInitialChannels + 1);
}

TEST_F(SdlBackend, DecodedEffectsOverTheBudgetGoLeastRecentlyPlayedFirstButNeverWhileSounding) {
    // Decoded for the device (44.1 kHz stereo, 16 bit), the 1 s tone takes 176,400 bytes and
    // the 0.2 s and 0.05 s ones 35,280 and 8,820: room for the long tone and one short one.
    backend_->setDecodedBudget(200000);
    ASSERT_TRUE(backend_->playEffect(1, file("long.ogg"), true, 1, 0, 1));
    ASSERT_TRUE(backend_->playEffect(2, file("tune.ogg"), false, 1, 0, 1));
    EXPECT_EQ(backend_->decodedCount(), 2u) << "the looping tone is heard, so it stays over the budget";
    // Once stopped, the long tone may be dropped. The next play brings the total to 220,500 bytes,
    // and letting the long tone go leaves 44,100.
    backend_->stopEffect(1);
    ASSERT_TRUE(backend_->playEffect(3, file("short.ogg"), false, 1, 0, 1));
    EXPECT_LE(backend_->decodedBytes(), 200000u);
    // Without their files, only what is still kept can play.
    std::filesystem::remove(file("long.ogg"));
    // Deleting the files turns each later play into a test of whether its decoded data was kept.
    std::filesystem::remove(file("tune.ogg"));
    EXPECT_FALSE(backend_->playEffect(4, file("long.ogg"), false, 1, 0, 1))
        << "the least recently played went";
    EXPECT_TRUE(backend_->playEffect(5, file("tune.ogg"), false, 1, 0, 1)) << "the more recent one stayed";
}

TEST(AudioInit, FallsBackToNullWhenTheMixerCannotOpenAndSaysSo) {
    LogCapture log;
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv. A
    // null pointer means the variable was unset, and it is unset again below.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioEngine::init("sdl");
    EXPECT_STREQ(AudioEngine::shared().backendName(), "null");
    EXPECT_GE(log.countContaining("null"), 1);
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    // The driver setting has to be restored before this, or the mixer would fail again and the
    // null backend would be chosen.
    AudioEngine::init("speakers");
    EXPECT_STREQ(AudioEngine::shared().backendName(), "sdl") << "an unknown name tries the mixer";
    EXPECT_GE(log.countContaining("speakers"), 1);
    // Leaves the shared engine on the null backend for whatever test runs next.
    AudioEngine::shared().shutdown();
    EXPECT_STREQ(AudioEngine::shared().backendName(), "null");
}
