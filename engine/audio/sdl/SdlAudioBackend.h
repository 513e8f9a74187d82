#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/DecodedSounds.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// SDL2_mixer: music streamed from its file, effects decoded once per path (kept under a byte
// budget) and mixed on channels that grow on demand rather than drop a cue.
class SdlAudioBackend final : public AudioBackend {
public:
    // Channels opened with the device: the busiest scene has a looping timer, a loop sound
    // and a few voice and touch cues at once, about eight; twice that leaves headroom.
    static constexpr int kInitialChannels = 16;
    // Channels are doubled up to this when all are busy.
    static constexpr int kMaxChannels = 256;

    // Null when SDL audio or the mixer cannot open (no device, or one backend already open).
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl"; }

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
    void preloadEffect(const std::string& file) override { chunkFor(file); }
    void unloadEffect(const std::string& file) override;
    int activeEffectCount() const override;
    void shutdown() override;

    int channelCount() const;
    int pausedEffectCount() const;
    // The decoded effects kept, and their budget.
    std::size_t decodedBytes() const { return chunks_.bytes(); }
    std::size_t decodedCount() const { return chunks_.size(); }
    void setDecodedBudget(std::size_t bytes) { chunks_.setBudget(bytes); }

private:
    SdlAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& file);
    int freeChannel();
    void forgetFinishedEffects();
    bool isSounding(const Mix_Chunk* chunk) const;

    bool open_ = false;
    _Mix_Music* music_ = nullptr;
    std::string musicFile_;
    DecodedSounds<Mix_Chunk*> chunks_;
    // Handle -> channel it was started on; the channel may since have moved on.
    std::unordered_map<unsigned, int> effects_;
};

std::unique_ptr<AudioBackend> createSdlAudioBackend();

}  // namespace engine
