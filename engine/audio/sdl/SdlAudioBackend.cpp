#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Which handle each channel is playing, 0 when idle. The mixer clears an entry from its
// audio thread (or from a halt on ours) when a channel finishes, so this is the only state
// the callback touches: plain atomics, no locks that the game thread might hold while it
// waits for the mixer.
std::array<std::atomic<unsigned>, SdlAudioBackend::kMaxChannels> gChannelHandle;
std::atomic<bool> gBackendOpen{false};

void SDLCALL onChannelFinished(int channel) {
    if (channel >= 0 && channel < SdlAudioBackend::kMaxChannels) gChannelHandle[channel].store(0);
}

int toVolume(float gain) {
    if (!std::isfinite(gain)) gain = 1.0f;
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void applyPan(int channel, float pan) {
    if (!std::isfinite(pan)) pan = 0.0f;
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Full volume on both sides unregisters the panning effect left by an earlier sound.
    const auto left = static_cast<Uint8>(std::lround(255.0f * (pan > 0.0f ? 1.0f - pan : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * (pan < 0.0f ? 1.0f + pan : 1.0f)));
    Mix_SetPanning(channel, left, right);
}

}  // namespace

std::unique_ptr<AudioBackend> createSdlAudioBackend() { return SdlAudioBackend::open(); }

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (gBackendOpen.load()) {
        logWarning("audio", "the sdl mixer is already open");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("audio", std::string("SDL audio: ") + SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        // Some builds decode Ogg without a loadable library; loading a file will tell.
        logInfo("audio", std::string("mixer Ogg init: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("audio", std::string("mixer: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    for (auto& h : gChannelHandle)
        h.store(0);
    Mix_AllocateChannels(kInitialChannels);
    Mix_ChannelFinished(&onChannelFinished);
    gBackendOpen.store(true);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->open_ = true;
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() { shutdown(); }

void SdlAudioBackend::shutdown() {
    if (!open_) return;
    open_ = false;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear(&Mix_FreeChunk);
    effects_.clear();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gBackendOpen.store(false);
}

bool SdlAudioBackend::playMusic(const std::string& file, bool loop) {
    if (!open_) return false;
    if (music_ && file != musicFile_) {
        Mix_FreeMusic(music_);  // halts it if it plays
        music_ = nullptr;
        musicFile_.clear();
    }
    if (!music_) {
        Mix_HaltMusic();  // a failed load must not leave the old track sounding
        if (reportIfMissing(file)) return false;
        music_ = Mix_LoadMUS(file.c_str());
        if (!music_) {
            logOnce("audio-decode:" + file, LogLevel::Warning, "audio",
                    "cannot decode music " + file + ": " + Mix_GetError());
            return false;
        }
        musicFile_ = file;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        logWarning("audio", "cannot play music " + file + ": " + Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioBackend::stopMusic(bool releaseData) {
    if (!open_) return;
    Mix_HaltMusic();
    if (releaseData && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFile_.clear();
    }
}

void SdlAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& file) {
    if (!open_) return nullptr;
    if (Mix_Chunk* const* kept = chunks_.find(file)) return *kept;
    if (reportIfMissing(file)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        logOnce("audio-decode:" + file, LogLevel::Warning, "audio",
                "cannot decode sound " + file + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_.add(file, chunk, chunk->alen);
    forgetFinishedEffects();
    chunks_.trim(
        file, [this](const Mix_Chunk* c) { return isSounding(c); }, &Mix_FreeChunk);
    return chunk;
}

bool SdlAudioBackend::isSounding(const Mix_Chunk* chunk) const {
    for (const auto& [handle, channel] : effects_)
        if (gChannelHandle[channel].load() == handle && Mix_GetChunk(channel) == chunk) return true;
    return false;
}

int SdlAudioBackend::channelCount() const { return open_ ? Mix_AllocateChannels(-1) : 0; }

int SdlAudioBackend::freeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    const int have = Mix_AllocateChannels(-1);
    if (have >= kMaxChannels) return -1;
    const int want = std::min(have * 2, kMaxChannels);
    Mix_AllocateChannels(want);
    logInfo("audio", "mixing channels " + std::to_string(have) + " -> " + std::to_string(want));
    return Mix_GroupAvailable(-1);
}

bool SdlAudioBackend::playEffect(unsigned handle, const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return false;
    if (pitch != 1.0f) {
        logOnce("audio-pitch", LogLevel::Info, "audio", "the sdl mixer plays every effect at pitch 1");
    }
    forgetFinishedEffects();
    const int channel = freeChannel();
    if (channel < 0) {
        logOnce("audio-channels", LogLevel::Warning, "audio", "all mixing channels are busy");
        return false;
    }
    Mix_Volume(channel, toVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        logWarning("audio", "cannot play " + file + ": " + Mix_GetError());
        return false;
    }
    applyPan(channel, pan);
    // Stored after the play: the previous sound's finish on this channel has been reported
    // by now. Should this one end before the store, the entry goes stale but harmless: the
    // channel is idle, and the next sound on it overwrites the entry.
    gChannelHandle[channel].store(handle);
    effects_[handle] = channel;
    return true;
}

void SdlAudioBackend::forgetFinishedEffects() {
    std::erase_if(effects_, [](const auto& e) { return gChannelHandle[e.second].load() != e.first; });
}

void SdlAudioBackend::stopEffect(unsigned handle) {
    auto it = effects_.find(handle);
    if (it == effects_.end()) return;
    const int channel = it->second;
    effects_.erase(it);
    // A finished effect's channel may be playing someone else's sound now.
    if (gChannelHandle[channel].load() == handle) Mix_HaltChannel(channel);
}

void SdlAudioBackend::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    effects_.clear();
}

void SdlAudioBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudioBackend::unloadEffect(const std::string& file) {
    // Freeing a chunk halts the channels still playing it.
    if (chunks_.remove(file, &Mix_FreeChunk)) forgetFinishedEffects();
}

int SdlAudioBackend::activeEffectCount() const { return open_ ? Mix_Playing(-1) : 0; }

int SdlAudioBackend::pausedEffectCount() const { return open_ ? Mix_Paused(-1) : 0; }

}  // namespace engine
