/*
 * Launches the game on the engine, and halts and restarts animation and sound as the app goes to
 * the background and comes back. The first scene's name sits in one static string that
 * setFirstScene() writes and both prefetching and launch read, so a host has to set it before
 * either of them. Launch either runs that scene at once or leaves it to open later, and reports
 * success both ways.
 */
#include "app/GameApp.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "scenes/SceneRegistry.h"

namespace {

constexpr engine::Size kDesignSize{1136, 640};
constexpr engine::Size kSmallSize{1136, 640};
constexpr engine::Size kMediumSize{1136, 640};
constexpr engine::Size kLargeSize{1136, 640};

// Held in a function so the string is built on first use, even if that comes before this file's
// globals are initialised.
std::string& firstSceneName() {
    static std::string name = "SceneSplash";
    return name;
}

float gContentScale = 1.0f;

}  // namespace

GameApp::GameApp() = default;

void GameApp::setFirstScene(std::string className) { firstSceneName() = std::move(className); }
const std::string& GameApp::firstScene() { return firstSceneName(); }
float GameApp::contentScaleFactor() { return gContentScale; }

void GameApp::prefetchFirstScene() {
    // The renderer that turns prefetching on only comes with the context.
    auto& cache = engine::TextureCache::shared();
    // The earlier setting is kept and put back, so prefetching is forced on for this request
    // alone.
    const bool was = cache.isPrefetching();
    cache.setPrefetching(true);
    scenes::prefetchOpeningImages(firstScene());
    cache.setPrefetching(was);
}

void GameApp::initGLContextAttrs() { setGLContextAttributes({8, 8, 8, 8, 24, 8}); }

bool GameApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::current();
    if (!director) return false;
    // Fixed width: the design is always 1136 wide; the visible height follows the screen.
    director->setDesignSize(kDesignSize);
    director->setAnimationInterval(1.0f / 60.0f);

    const engine::Size frame = director->windowSizeInPixels();
    engine::Size picked = kSmallSize;
    // The larger limit is tested first. With these sizes a frame 750 pixels high takes kLargeSize
    // and one of 640 keeps kSmallSize; the scale is 1 either way.
    if (frame.height > kMediumSize.height)
        picked = kLargeSize;
    else if (frame.height > kSmallSize.height)
        picked = kMediumSize;
    gContentScale = std::min(picked.height / kDesignSize.height, picked.width / kDesignSize.width);

    // A first scene whose packs are still on their way opens when they are in.
    auto scene = scenes::packsAreIn(firstScene()) ? scenes::createScene(firstScene()) : nullptr;
    if (!scene) {
        scenes::openScene(firstScene(), 0);  // waits for it, or logs that it is not there
        return true;
    }
    director->runWithScene(std::move(scene));
    return true;
}

void GameApp::applicationDidEnterBackground() {
    if (engine::Director* d = engine::Director::current()) d->stopAnimation();
    auto& audio = engine::AudioEngine::shared();
    audio.pauseAllEffects();
    // Music that is not playing leaves the flag alone, so the next foreground does not start it.
    if (audio.isMusicPlaying()) {
        audio.pauseMusic();
        musicPausedByBackground = true;
    }
}

void GameApp::applicationWillEnterForeground() {
    if (engine::Director* d = engine::Director::current()) d->startAnimation();
    auto& audio = engine::AudioEngine::shared();
    audio.resumeAllEffects();
    if (musicPausedByBackground) {
        musicPausedByBackground = false;
        audio.resumeMusic();
    }
}
