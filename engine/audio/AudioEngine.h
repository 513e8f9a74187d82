#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Music and sound effects for the game. One engine per process, reached through shared();
// the backend behind it is chosen by init() and plays nothing until then. Every call is
// reported to the observers, whether or not anything could be played. Game thread only.
class AudioEngine {
public:
    struct Event {
        enum class Kind {
            MusicPlay,
            MusicStop,
            MusicPause,
            MusicResume,
            EffectPlay,
            EffectStop,
            EffectStopAll,
            EffectPauseAll,
            EffectResumeAll,
            Preload,
            Unload,
            Shutdown
        } kind;
        // As given (relative to the asset root); empty for calls that take no path.
        std::string path;
        bool loop = false;
        // EffectPlay: the handle returned (0 when nothing plays); EffectStop: the one asked for.
        unsigned handle = 0;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        // MusicPlay, EffectPlay: the language whose own copy of the file plays; empty when the
        // plain path's does.
        std::string language = {};
        // MusicStop: whether the music's data was released.
        bool releaseData = false;
    };
    using Observer = std::function<void(const Event&)>;

    static AudioEngine& shared();
    // "sdl" (desktop), "openal" (browser) or "null"; an unknown name or a device that cannot
    // open falls back (logged) to the next one: the build's device backend, else null.
    // Replaces the backend in use.
    static void init(const std::string& backend);

    // Paths are relative to the asset root. Playing music replaces the music playing.
    void playMusic(const std::string& path, bool loop);
    // Keeps the music loaded for a later play unless asked to release it.
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    // True while music sounds: false when paused, stopped or finished.
    bool isMusicPlaying() const;

    // Returns a handle never handed out before in this process, or 0 when nothing plays
    // (a missing or undecodable file). The SDL mixer cannot change pitch: it is accepted and
    // reported, and 1.0 is the only pitch the game uses. Pan -1 (left) to 1 (right); gain 0 to 1.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned handle);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // Releases the device and every sound; the engine then plays nothing until init().
    // Hosts call it before shutting SDL down.
    void shutdown();

    int addObserver(Observer observer);
    void removeObserver(int id);

    // Inspection for hosts and tests.
    const char* backendName() const { return backend_->name(); }
    int activeEffectCount() const { return backend_->activeEffectCount(); }
    std::size_t observerCount() const { return observers_.size(); }

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    AudioEngine();
    void useBackend(std::unique_ptr<AudioBackend> backend);
    void report(Event event);

    std::unique_ptr<AudioBackend> backend_;
    unsigned lastHandle_ = 0;
    int nextObserverId_ = 1;
    std::vector<std::pair<int, Observer>> observers_;
};

}  // namespace engine
