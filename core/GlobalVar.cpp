/*
 * Gives scenes sound, random numbers, label text, node placement and saved statistics through
 * static methods. Sound names go through soundPath, which adds the extension or refuses, before
 * they reach the audio engine; the themes also consult the music switch. Statistics are integers
 * in the settings store, under keys that moduleKey builds from a module number, and several
 * getters turn them into text. Most jni methods only forward to the bridge functions, but
 * interstitials are paced by a counter that starts again with the process.
 */
#include "core/GlobalVar.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>

#include "core/bridge/CreativeBridge.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

bool GlobalVar::bannerAdsLoaded = true;
int GlobalVar::interstitialCounter = 0;

namespace {

constexpr const char* kMusicKey = "MUSIC";

// The generator is created on first use and seeded from the system's random device, so runs differ
// unless seedRandom replaces its state.
std::mt19937& generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// Builds "<name>.ogg" in a fixed buffer; false (nothing to play) when it would not fit.
bool soundPath(const char* name, char (&buffer)[GlobalVar::kPathBufferSize]) {
    if (!name) return false;
    const std::size_t length = std::strlen(name);
    // The comparison is >= because the terminating zero needs a byte too: with 1024 bytes, a name
    // of 1019 characters fits (1023 plus the zero) and one of 1020 is refused.
    if (length + std::strlen(".ogg") >= sizeof buffer) return false;
    std::memcpy(buffer, name, length);
    // Five bytes are copied, the four of the extension and the terminating zero.
    std::memcpy(buffer + length, ".ogg", 5);
    return true;
}

// The format must hold exactly one int conversion: "start_d%d" with module 3 gives "start_d3".
// These keys name saved data, so changing a format loses sight of values stored under the old one.
std::string moduleKey(const char* format, int module) {
    char key[64];
    std::snprintf(key, sizeof key, format, module);
    return key;
}

int readInt(const std::string& key) { return settings().getInt(key, 0); }
// A key that was never written reads as 0, so the first amount added becomes the stored value.
void addInt(const std::string& key, int amount) { settings().setInt(key, readInt(key) + amount); }

std::string twoDigits(int v) {
    char text[16];
    std::snprintf(text, sizeof text, v > 9 ? "%d" : "0%d", v);
    return text;
}

// With the music switch off this returns before the stop, so it neither halts nor starts anything.
// Otherwise the current track is stopped and the new one starts from its beginning, even if it is
// the same theme.
void playTheme(const char* name) {
    if (!GlobalVar::isMusicEnabled()) return;
    engine::AudioEngine::shared().stopMusic(false);
    GlobalVar::playBackgroundMusic(name, true);
}

}  // namespace

// Only the two static fields go back; the settings store and the random generator keep their
// state.
void GlobalVar::reset() {
    bannerAdsLoaded = true;
    interstitialCounter = 0;
}

// --- music switch ---------------------------------------------------------------------------

bool GlobalVar::isMusicEnabled() { return settings().getBool(kMusicKey, true); }

// This only stores the switch. Music that is already playing is not stopped, and turning the
// switch on starts nothing; the theme methods read it at their next call.
void GlobalVar::setMusicEnabled(bool enabled) { settings().setBool(kMusicKey, enabled); }

// --- sound ----------------------------------------------------------------------------------

void GlobalVar::playBackgroundMusic(const char* name, bool loop) {
    char path[kPathBufferSize];
    // The music switch is not consulted here: playMainTheme and playTheme check it before they
    // call, and a direct caller has to do the same.
    if (soundPath(name, path)) engine::AudioEngine::shared().playMusic(path, loop);
}

unsigned int GlobalVar::playEffect(const char* name) {
    char path[kPathBufferSize];
    if (!soundPath(name, path)) return 0;
    return engine::AudioEngine::shared().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

unsigned int GlobalVar::playEffectLoop(const char* name) {
    char path[kPathBufferSize];
    if (!soundPath(name, path)) return 0;
    return engine::AudioEngine::shared().playEffect(path, true, 1.0f, 0.0f, 1.0f);
}

void GlobalVar::preloadEffect(const char* name) {
    char path[kPathBufferSize];
    if (soundPath(name, path)) engine::AudioEngine::shared().preloadEffect(path);
}

void GlobalVar::unloadEffect(const char* name) {
    char path[kPathBufferSize];
    if (soundPath(name, path)) engine::AudioEngine::shared().unloadEffect(path);
}

// --- themes ---------------------------------------------------------------------------------

void GlobalVar::playMainTheme() {
    // Unlike the game themes, the main theme gives way to music that is already playing, whichever
    // track that is, so calling this again does not restart it.
    if (engine::AudioEngine::shared().isMusicPlaying() || !isMusicEnabled()) return;
    playBackgroundMusic("sfx/theme", true);
}

void GlobalVar::playGameTheme() { playTheme("sfx/gameplay"); }
void GlobalVar::playGameTheme1() { playTheme("sfx/gameplay1"); }
void GlobalVar::playGameTheme2() { playTheme("sfx/gameplay2"); }
void GlobalVar::playGameTheme3() { playTheme("sfx/gameplay3"); }
void GlobalVar::playGameTheme4() { playTheme("sfx/gameplay4"); }
void GlobalVar::playGameTheme5() { playTheme("sfx/gameplay5"); }
void GlobalVar::playGameTheme6() { playTheme("sfx/gameplay6"); }
void GlobalVar::playGameTheme7() { playTheme("sfx/gameplay7"); }
void GlobalVar::playGameTheme8() { playTheme("sfx/gameplay8"); }

// --- random ---------------------------------------------------------------------------------

int GlobalVar::getRandom(int a, int b) {
    // Rejection sampling over equal buckets keeps every value equally likely.
    const auto range =
        static_cast<std::uint32_t>(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a) + 1u);
    // The range wraps to 0 when a to b spans all 2^32 values. Any raw draw is then valid, and
    // returning here avoids a division by zero below.
    if (range == 0) return static_cast<int>(static_cast<std::uint32_t>(a) + generator()());
    // For a = 1 and b = 6 the range is 6 and the bucket 715827882. Draws from 4294967292 up belong
    // to no full bucket and are drawn again; the rest divide to 0 through 5, giving 1 through 6.
    // Because the range is computed unsigned, a must not exceed b.
    const std::uint32_t bucket = std::numeric_limits<std::uint32_t>::max() / range;
    std::uint32_t r;
    do {
        r = generator()();
    } while (r >= bucket * range);
    // The sum is made in unsigned arithmetic, so a negative or very large a cannot cause signed
    // overflow.
    return static_cast<int>(static_cast<std::uint32_t>(a) + r / bucket);
}

// getRandom uses the raw generator output and no library distribution, so one seed and the same
// calls give the same numbers with any standard library.
void GlobalVar::seedRandom(std::uint32_t seed) { generator().seed(seed); }

// --- labels ---------------------------------------------------------------------------------

void GlobalVar::setLabelWithValue(engine::Label* label, int value, int digits) {
    // A digit count outside 1 to 4 leaves the label's text as it was.
    if (!label || digits < 1 || digits > 4) return;
    // Pad with zeros up to `digits` places; wider values print whole.
    int width = 1;
    if (value >= 10) width = 2;
    if (value >= 100) width = 3;
    if (value >= 1000) width = 4;
    // The value 7 with 3 digits has width 1 and gets two zeros, "007". The test before the
    // subtraction matters: a negative difference cast to size_t would ask for a huge string.
    const std::string zeros(digits > width ? static_cast<std::size_t>(digits - width) : 0u, '0');
    label->setString(zeros + std::to_string(value));
}

void GlobalVar::setLabelTimer(engine::Label* label, int seconds) {
    if (!label) return;
    // 75 seconds show as "01:15". Minutes do not roll over into hours, so 3600 seconds show as
    // "60:00".
    label->setString(twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60));
}

// --- placement ------------------------------------------------------------------------------

void GlobalVar::setAnchor(engine::Sprite* sprite, engine::Vec2 anchor) {
    if (!sprite) return;
    // The old anchor has to be read before setAnchorPoint replaces it, since the shift below is
    // the difference between the two.
    const engine::Vec2 old = sprite->anchorPoint();
    const engine::Size s = sprite->contentSize();
    sprite->setAnchorPoint(anchor);
    // Moving the position along with the anchor keeps the picture in place: going from anchor x
    // 0.5 to 0 on a sprite 100 wide shifts x by -50. Scale and rotation do not enter the sum.
    sprite->setPosition(sprite->positionX() + (anchor.x - old.x) * s.width,
                        sprite->positionY() + (anchor.y - old.y) * s.height);
}

void GlobalVar::addChildFromParent(engine::Node* child, engine::Node* parent) {
    if (!child || !parent) return;
    // This reference keeps the child alive if its old parent held the last one. The child must
    // already be owned by a shared_ptr for shared_from_this to work.
    auto hold = child->shared_from_this();
    parent->addChild(hold, child->localZOrder());
    const engine::Size ps = parent->contentSize();
    // The child's position is taken as an offset from the parent's centre: x 30 in a parent 200
    // wide becomes 130. The parent's own position is not subtracted, unlike in
    // CustomVar::addChildToParent.
    child->setPosition(child->positionX() + ps.width / 2, child->positionY() + ps.height / 2);
}

// --- module statistics ----------------------------------------------------------------------

void GlobalVar::setStartModule(int module) {
    const std::string d = moduleKey("start_d%d", module), m = moduleKey("start_m%d", module),
                      y = moduleKey("start_y%d", module);
    // The first recorded date stays: once one of the three parts is non-zero, later calls change
    // nothing.
    if (readInt(d) != 0 || readInt(m) != 0 || readInt(y) != 0) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    settings().setInt(d, local.tm_mday);
    // tm_mon runs from 0 to 11 and tm_year counts from 1900, so both are shifted to calendar
    // values before they are stored.
    settings().setInt(m, local.tm_mon + 1);
    settings().setInt(y, local.tm_year + 1900);
}

std::string GlobalVar::getStartModule(int module) {
    const int d = readInt(moduleKey("start_d%d", module)), m = readInt(moduleKey("start_m%d", module)),
              y = readInt(moduleKey("start_y%d", module));
    // No real date has zero for day, month and year, so three zeros mean the module was never
    // started.
    if (d == 0 && m == 0 && y == 0) return "-";
    return twoDigits(d) + "-" + twoDigits(m) + "-" + std::to_string(y);
}

void GlobalVar::setLengthModule(int module, int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    // The play time is added to running totals. For 3700 seconds there are 61 minutes and 40
    // seconds left over, so the hour, minute and second totals grow by 1, 1 and 40.
    if (minutes > 60) {
        addInt(moduleKey("length_h%d", module), minutes / 60);
        addInt(moduleKey("length_m%d", module), minutes % 60);
    } else {
        addInt(moduleKey("length_h%d", module), 0);
        addInt(moduleKey("length_m%d", module), minutes);
    }
    addInt(moduleKey("length_s%d", module), rest);
}

std::string GlobalVar::getLengthModule(int module) {
    return twoDigits(readInt(moduleKey("length_h%d", module))) + ":" +
           twoDigits(readInt(moduleKey("length_m%d", module))) + ":" +
           twoDigits(readInt(moduleKey("length_s%d", module)));
}

void GlobalVar::setUsedModule(int module) { addInt(moduleKey("used%d", module), 1); }

std::string GlobalVar::getUsedModule(int module) {
    return std::to_string(readInt(moduleKey("used%d", module))) + " X";
}

void GlobalVar::setBintangModule(int module, int stars) { addInt(moduleKey("bintang%d", module), stars); }

std::string GlobalVar::getBintangModule(int module) {
    return std::to_string(readInt(moduleKey("bintang%d", module))) + " X";
}

bool GlobalVar::setScoresModule(int module, int score) {
    const std::string key = moduleKey("highscore%d", module);
    // Equalling the record does not count as a new one. A missing record reads as 0, so a first
    // score must be above 0 to be stored and return true.
    if (readInt(key) >= score) return false;
    settings().setInt(key, score);
    return true;
}

int GlobalVar::getHighScores(int module) { return readInt(moduleKey("highscore%d", module)); }

std::string GlobalVar::getHighScoresModule(int module) { return std::to_string(getHighScores(module)); }

int GlobalVar::getUsing(const char* key) { return key ? readInt(key) : 0; }

void GlobalVar::incrementUsing(const char* key) {
    if (!key) return;
    // The count stops at 999, so it never needs more than three digits.
    settings().setInt(key, std::min(readInt(key) + 1, 999));
}

// --- the Java side --------------------------------------------------------------------------

void GlobalVar::jniShowBannerAds() { showBanner(); }
void GlobalVar::jniHideBannerAds() { hideBanner(); }

void GlobalVar::jniShowInterstitialAds() {
    const int c = interstitialCounter;
    // The test uses the count before this call, so 1, 4 and 7 pass while 0, 2 and 3 do not. The
    // counter grows whether or not an advert was requested; otherwise the sequence would never
    // move on.
    if (c > 0 && c % 3 == 1) showInterstitial();
    ++interstitialCounter;
}

void GlobalVar::jniShowCloseAdsMust() { showCloseAdsMust(); }
void GlobalVar::jniLogEvent(const char* eventName) { logEvent(eventName); }
void GlobalVar::jniShowRate() { showRate(); }
void GlobalVar::jniShowMore() { showMore(); }
void GlobalVar::jniShowMail() { showMail(); }
void GlobalVar::jniShowFB() { showFacebook(); }
void GlobalVar::jniShowTwitter() { showTwitter(); }
void GlobalVar::jniLoadAds() { loadAds(); }
void GlobalVar::jniChangeBannerToTop() { changeBannerToTop(); }
void GlobalVar::jniChangeBannerToBottom() { changeBannerToBottom(); }
void GlobalVar::jniShowCloseAds() { showCloseAds(); }
void GlobalVar::jniShowGooglePlus() { showGooglePlus(); }
void GlobalVar::jniShowUrl(const char* url) { showUrl(url); }
void GlobalVar::jniOpenOtherApps(const char* identifier) { openOtherApps(identifier); }
bool GlobalVar::jniIsBannerLoaded() { return isBannerLoaded(); }
bool GlobalVar::jniIsTablet() { return isTablet(); }
void GlobalVar::jniCopyScreenshot() { copyScreenShot(); }
void GlobalVar::jniDisplayToast(const char* text, int duration) { displayToast(text, duration); }

void GlobalVar::jniExitApp() {
    engine::AudioEngine::shared().shutdown();
    // There may be no current director, in which case only the audio engine is shut down.
    if (engine::Director* d = engine::Director::current()) d->end();
}
