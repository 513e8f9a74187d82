#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/null/NullAudioBackend.h"
#if defined(__EMSCRIPTEN__)
#include "engine/audio/openal/OpenAlAudioBackend.h"
#else
#include "engine/audio/sdl/SdlAudioBackend.h"
#endif
#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace engine {

bool AudioBackend::reportIfMissing(const std::string& file) {
    if (Files::exists(file)) return false;
    // The path is part of the key, so one missing file does not silence the warning for another.
    logOnce("audio-missing:" + file, LogLevel::Warning, "audio", "missing sound file " + file);
    return true;
}

// Starting with a null backend lets the methods below use backend_ before init() has run.
AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioEngine::~AudioEngine() {
    if (backend_) backend_->shutdown();
}

AudioEngine& AudioEngine::shared() {
    static AudioEngine engine;
    return engine;
}

// Any name but "null" leads to the build's own device, so "openal" on the desktop logs a warning
// and tries sdl. If the device does not open, the null backend takes its place.
void AudioEngine::init(const std::string& backend) {
    // Each build has one device backend: the SDL mixer on the desktop, OpenAL in the browser.
#if defined(__EMSCRIPTEN__)
    constexpr const char* device = "openal";
    auto openDevice = [] { return std::unique_ptr<AudioBackend>(OpenAlAudioBackend::open()); };
#else
    constexpr const char* device = "sdl";
    auto openDevice = [] { return createSdlAudioBackend(); };
#endif
    std::unique_ptr<AudioBackend> chosen;
    if (backend != "null") {
        if (backend != device)
            logWarning("audio", "unknown audio backend '" + backend + "', trying " + device);
        // The old device must be closed before a new one can open.
        shared().useBackend(nullptr);
        chosen = openDevice();
        if (!chosen) logWarning("audio", std::string(device) + " audio unavailable, using the null backend");
    }
    if (!chosen) chosen = std::make_unique<NullAudioBackend>();
    logInfo("audio", std::string("audio backend: ") + chosen->name());
    shared().useBackend(std::move(chosen));
}

// Shuts the old backend down before letting it go. A null argument leaves the engine without a
// backend, which init() does only until it has chosen the next one.
void AudioEngine::useBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) backend_->shutdown();
    backend_ = std::move(backend);
}

void AudioEngine::playMusic(const std::string& path, bool loop) {
    const Files::Location found = Files::locate(path);
    backend_->playMusic(found.file, loop);
    Event e{Event::Kind::MusicPlay, path, loop, 0};
    if (found.fromLanguage) e.language = Files::language();
    report(std::move(e));
}

void AudioEngine::stopMusic(bool releaseData) {
    backend_->stopMusic(releaseData);
    Event e{Event::Kind::MusicStop, {}, false, 0};
    e.releaseData = releaseData;
    report(std::move(e));
}

void AudioEngine::pauseMusic() {
    backend_->pauseMusic();
    report({Event::Kind::MusicPause, {}, false, 0});
}

void AudioEngine::resumeMusic() {
    backend_->resumeMusic();
    report({Event::Kind::MusicResume, {}, false, 0});
}

bool AudioEngine::isMusicPlaying() const { return backend_->isMusicPlaying(); }

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    const unsigned candidate = lastHandle_ + 1;
    unsigned handle = 0;
    const Files::Location found = Files::locate(path);
    if (backend_->playEffect(candidate, found.file, loop, pitch, pan, gain)) {
        handle = candidate;
        lastHandle_ = candidate;
    }
    Event e{Event::Kind::EffectPlay, path, loop, handle};
    if (found.fromLanguage) e.language = Files::language();
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;
    report(std::move(e));
    return handle;
}

void AudioEngine::stopEffect(unsigned handle) {
    // 0 is what a failed playEffect returns, so it never reaches the backend, though the request
    // is still reported.
    if (handle != 0) backend_->stopEffect(handle);
    report({Event::Kind::EffectStop, {}, false, handle});
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
    report({Event::Kind::EffectStopAll, {}, false, 0});
}

void AudioEngine::pauseAllEffects() {
    backend_->pauseAllEffects();
    report({Event::Kind::EffectPauseAll, {}, false, 0});
}

void AudioEngine::resumeAllEffects() {
    backend_->resumeAllEffects();
    report({Event::Kind::EffectResumeAll, {}, false, 0});
}

void AudioEngine::preloadEffect(const std::string& path) {
    backend_->preloadEffect(Files::resolve(path));
    report({Event::Kind::Preload, path, false, 0});
}

void AudioEngine::unloadEffect(const std::string& path) {
    backend_->unloadEffect(Files::resolve(path));
    report({Event::Kind::Unload, path, false, 0});
}

// Leaves a working null backend behind, so later calls stay valid and are still reported, and
// init() can open a device again.
void AudioEngine::shutdown() {
    useBackend(std::make_unique<NullAudioBackend>());
    report({Event::Kind::Shutdown, {}, false, 0});
}

// The id is the only way to remove the observer again, since std::function objects cannot be
// compared with each other. Ids are not reused after a removal.
int AudioEngine::addObserver(Observer observer) {
    const int id = nextObserverId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void AudioEngine::removeObserver(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

// Observers are told in the order they were added, after the backend has been called. One removed
// during the round still gets this event, and one added waits for the next.
void AudioEngine::report(Event event) {
    // A copy, so that an observer may add or remove observers while being told.
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) {
        // An empty observer may be registered and is passed over, as calling it would throw.
        if (observer) observer(event);
    }
}

}  // namespace engine
