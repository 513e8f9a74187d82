#pragma once

#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing, but keeps the state a player would hear: music playing or paused, looping
// effects running until stopped (one-shot effects end at once). Files must exist.
class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }

    bool playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicActive_ && !musicPaused_; }

    bool playEffect(unsigned handle, const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned handle) override { looping_.erase(handle); }
    void stopAllEffects() override { looping_.clear(); }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override { preloaded_.erase(file); }
    int activeEffectCount() const override { return static_cast<int>(looping_.size()); }
    void shutdown() override;

private:
    std::string musicFile_;
    bool musicActive_ = false;
    bool musicPaused_ = false;
    std::set<unsigned> looping_;
    std::set<std::string> preloaded_;
};

}  // namespace engine
