#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a sound system does; AudioEngine adds handles, reporting and the shared access point.
// Paths arrive resolved against the asset root. Called from the game's thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // False when the file cannot be found or decoded; nothing plays then.
    virtual bool playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    // `handle` is already allocated; false when the effect cannot be played.
    virtual bool playEffect(unsigned handle, const std::string& file, bool loop, float pitch, float pan,
                            float gain) = 0;
    // A handle that finished or was stopped already stops nothing.
    virtual void stopEffect(unsigned handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    // Effects currently sounding or paused (not those finished).
    virtual int activeEffectCount() const = 0;
    virtual void shutdown() = 0;

protected:
    // True (and logged once per path) when the file is not there.
    static bool reportIfMissing(const std::string& file);
};

}  // namespace engine
