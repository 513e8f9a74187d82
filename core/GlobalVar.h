#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// Services every scene uses (sound, music switch, themes, random numbers, labels, node
// placement, module statistics) and the wrappers through which scenes reach the Java side.
class GlobalVar {
public:
    static bool bannerAdsLoaded;
    static int interstitialCounter;

    // --- music switch ("MUSIC" in the settings store, true when absent) ---------------------
    static bool isMusicEnabled();
    static void setMusicEnabled(bool enabled);

    // --- sound: names come without extension; ".ogg" is appended --------------------------
    static void playBackgroundMusic(const char* name, bool loop);
    // Both return the effect's handle (0 when nothing plays), for stopping that one effect.
    static unsigned int playEffect(const char* name);
    static unsigned int playEffectLoop(const char* name);
    static void preloadEffect(const char* name);
    static void unloadEffect(const char* name);

    // --- themes ------------------------------------------------------------------------------
    static void playMainTheme();
    static void playGameTheme();
    static void playGameTheme1();
    static void playGameTheme2();
    static void playGameTheme3();
    static void playGameTheme4();
    static void playGameTheme5();
    static void playGameTheme6();
    static void playGameTheme7();
    static void playGameTheme8();

    // --- random numbers: uniform in [a, b], both ends included --------------------------------
    static int getRandom(int a, int b);
    // Reseeds the generator (the host's --seed makes runs reproducible).
    static void seedRandom(std::uint32_t seed);

    // --- labels --------------------------------------------------------------------------------
    static void setLabelWithValue(engine::Label* label, int value, int digits);
    static void setLabelTimer(engine::Label* label, int seconds);

    // --- placement -------------------------------------------------------------------------------
    static void setAnchor(engine::Sprite* sprite, engine::Vec2 anchor);
    static void addChildFromParent(engine::Node* child, engine::Node* parent);

    // --- module statistics (settings store) -------------------------------------------------------
    static void setStartModule(int module);
    static std::string getStartModule(int module);
    static void setLengthModule(int module, int seconds);
    static std::string getLengthModule(int module);
    static void setUsedModule(int module);
    static std::string getUsedModule(int module);
    static void setBintangModule(int module, int stars);
    static std::string getBintangModule(int module);
    static bool setScoresModule(int module, int score);
    static int getHighScores(int module);
    static std::string getHighScoresModule(int module);
    static int getUsing(const char* key);
    static void incrementUsing(const char* key);

    // --- the Java side ------------------------------------------------------------------------------
    static void jniShowBannerAds();
    static void jniHideBannerAds();
    // Paced: asks for an interstitial on the 2nd, 5th, 8th, ... call.
    static void jniShowInterstitialAds();
    static void jniShowCloseAdsMust();
    static void jniLogEvent(const char* eventName);
    static void jniShowRate();
    static void jniShowMore();
    static void jniShowMail();
    static void jniShowFB();
    static void jniShowTwitter();
    static void jniLoadAds();
    static void jniChangeBannerToTop();
    static void jniChangeBannerToBottom();
    static void jniShowCloseAds();
    static void jniShowGooglePlus();
    static void jniShowUrl(const char* url);
    static void jniOpenOtherApps(const char* identifier);
    static bool jniIsBannerLoaded();
    static bool jniIsTablet();
    static void jniCopyScreenshot();
    static void jniDisplayToast(const char* text, int duration);
    // Shuts the audio engine down and ends the engine.
    static void jniExitApp();

    // Back to the values at load (tests).
    static void reset();

    // Room for a sound path with its extension and the terminating zero.
    static constexpr std::size_t kPathBufferSize = 1024;
};
