#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/DecodedSounds.h"

namespace engine {

// OpenAL (in the browser: Web Audio underneath). Every sound is decoded once per path into a
// buffer (kept under a byte budget); each effect plays on a source of its own, reclaimed when
// it has finished.
class OpenAlAudioBackend final : public AudioBackend {
public:
    // Null when no device or context can be opened.
    static std::unique_ptr<OpenAlAudioBackend> open();
    ~OpenAlAudioBackend() override;

    const char* name() const override { return "openal"; }

    bool playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    bool playEffect(unsigned handle, const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned handle) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& file) override { bufferFor(file); }
    void unloadEffect(const std::string& file) override;
    int activeEffectCount() const override;
    void shutdown() override;

private:
    OpenAlAudioBackend() = default;
    // 0 when the file is missing or cannot be decoded (logged once).
    unsigned bufferFor(const std::string& file);
    void forgetFinishedEffects();
    void releaseMusic();
    bool isSounding(unsigned buffer) const;

    void* device_ = nullptr;
    void* context_ = nullptr;
    DecodedSounds<unsigned> buffers_;
    struct Effect {
        unsigned source;
        std::string file;
    };
    std::unordered_map<unsigned, Effect> effects_;
    // Effects paused by pauseAllEffects, resumed by resumeAllEffects.
    std::unordered_set<unsigned> paused_;
    unsigned musicSource_ = 0;
    unsigned musicBuffer_ = 0;
    std::string musicFile_;
};

}  // namespace engine
