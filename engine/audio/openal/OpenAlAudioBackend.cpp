#include "engine/audio/openal/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/stb/StbVorbis.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {
namespace {

// std::clamp hands NaN back unchanged, so values are filtered here first. Infinity takes the
// fallback too, not the end of the range.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// A buffer holding the decoded file; 0 when it cannot be decoded.
ALuint decodeToBuffer(const std::string& file) {
    stb::Pcm pcm;
    if (!stb::decodeOgg(file, pcm) || (pcm.channels != 1 && pcm.channels != 2)) return 0;
    ALuint buffer = 0;
    // OpenAL holds an error until it is read. Reading it here drops any earlier one, so the check
    // below speaks for these two calls alone.
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void deleteBuffer(unsigned buffer) { alDeleteBuffers(1, &buffer); }

ALint stateOf(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

#if defined(__EMSCRIPTEN__)
// A browser keeps sound off until the player's gesture, and a phone's browser may suspend it
// again (a call, the tab behind others). Only a lifted finger, a click or a key counts as that
// gesture, so every one of them resumes a suspended context, not just the first touch down.
// clang-format off
EM_JS(void, resumeSoundOnGestures, (), {
    var resume = function() {
        // Looked up at each gesture rather than once, so the handler acts on whichever context is
        // current by then.
        var ctx = AL.currentCtx && AL.currentCtx.audioCtx;
        if (ctx && ctx.state !== "running" && ctx.state !== "closed") ctx.resume().catch(function() {});
    };
    ["touchend", "mouseup", "click", "keydown"].forEach(function(name) {
        // The true asks for the capture phase, so a page element that stops the event from
        // bubbling does not hide the gesture.
        document.addEventListener(name, resume, true);
    });
});
// clang-format on
#endif

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        logWarning("audio", "no OpenAL device");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        logWarning("audio", "cannot create an OpenAL context");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend());
    backend->device_ = device;
    backend->context_ = context;
    alGenSources(1, &backend->musicSource_);
#if defined(__EMSCRIPTEN__)
    resumeSoundOnGestures();
#endif
    return backend;
}

OpenAlAudioBackend::~OpenAlAudioBackend() { shutdown(); }

// Needs the context until the last source and buffer are gone: sources first, then the buffers
// they held, then the context, then its device. Clearing context_ makes a second call, such as the
// destructor's, return at once, and turns later play calls into failures.
void OpenAlAudioBackend::shutdown() {
    if (!context_) return;
    stopAllEffects();
    releaseMusic();
    alDeleteSources(1, &musicSource_);
    musicSource_ = 0;
    buffers_.clear(&deleteBuffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    context_ = nullptr;
    device_ = nullptr;
}

void OpenAlAudioBackend::releaseMusic() {
    if (musicSource_) {
        alSourceStop(musicSource_);
        // Stopping is not enough: a stopped source still holds its buffer, and OpenAL refuses to
        // delete a buffer that is attached.
        alSourcei(musicSource_, AL_BUFFER, 0);
    }
    if (musicBuffer_) alDeleteBuffers(1, &musicBuffer_);
    musicBuffer_ = 0;
    musicFile_.clear();
}

bool OpenAlAudioBackend::playMusic(const std::string& file, bool loop) {
    if (!context_) return false;
    // Another file drops the old buffer and falls into the load below. The same file, even after
    // stopMusic(false), skips decoding and restarts from the beginning.
    if (musicBuffer_ && file != musicFile_) releaseMusic();
    if (!musicBuffer_) {
        alSourceStop(musicSource_);  // a failed load must not leave the old track sounding
        if (reportIfMissing(file)) return false;
        musicBuffer_ = decodeToBuffer(file);
        if (!musicBuffer_) {
            logOnce("audio-decode:" + file, LogLevel::Warning, "audio", "cannot decode music " + file);
            return false;
        }
        musicFile_ = file;
        alSourcei(musicSource_, AL_BUFFER, static_cast<ALint>(musicBuffer_));
    }
    // Playing a paused source would continue where it was paused; stopping it first makes the
    // track start over.
    alSourceStop(musicSource_);
    alSourcei(musicSource_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(musicSource_);
    return true;
}

void OpenAlAudioBackend::stopMusic(bool releaseData) {
    if (!context_) return;
    alSourceStop(musicSource_);
    if (releaseData) releaseMusic();
}

void OpenAlAudioBackend::pauseMusic() {
    if (context_ && stateOf(musicSource_) == AL_PLAYING) alSourcePause(musicSource_);
}

void OpenAlAudioBackend::resumeMusic() {
    // The state check matters: alSourcePlay on a stopped source would start the track again from
    // the beginning.
    if (context_ && stateOf(musicSource_) == AL_PAUSED) alSourcePlay(musicSource_);
}

bool OpenAlAudioBackend::isMusicPlaying() const { return context_ && stateOf(musicSource_) == AL_PLAYING; }

unsigned OpenAlAudioBackend::bufferFor(const std::string& file) {
    if (!context_) return 0;
    if (const unsigned* kept = buffers_.find(file)) return *kept;
    if (reportIfMissing(file)) return 0;
    const ALuint buffer = decodeToBuffer(file);
    if (!buffer) {
        logOnce("audio-decode:" + file, LogLevel::Warning, "audio", "cannot decode sound " + file);
        return 0;
    }
    ALint bytes = 0;
    alGetBufferi(buffer, AL_SIZE, &bytes);
    std::size_t held = static_cast<std::size_t>(std::max(bytes, 0));
#if defined(__EMSCRIPTEN__)
    // The browser keeps the samples as a Web Audio buffer of 32-bit floats: twice the 16-bit
    // bytes count against the budget, so the page holds no more decoded sound than the desktop.
    held *= 2;
#endif
    buffers_.add(file, buffer, held);
    forgetFinishedEffects();
    buffers_.trim(
        file, [this](unsigned b) { return isSounding(b); }, &deleteBuffer);
    return buffer;
}

bool OpenAlAudioBackend::isSounding(unsigned buffer) const {
    for (const auto& [handle, effect] : effects_) {
        ALint held = 0;
        alGetSourcei(effect.source, AL_BUFFER, &held);
        if (static_cast<unsigned>(held) == buffer) return true;
    }
    return false;
}

void OpenAlAudioBackend::forgetFinishedEffects() {
    for (auto it = effects_.begin(); it != effects_.end();) {
        // A handle in paused_ keeps its entry whatever its source reports, so resumeAllEffects()
        // can still find it.
        if (stateOf(it->second.source) == AL_STOPPED && !paused_.count(it->first)) {
            alDeleteSources(1, &it->second.source);
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
}

bool OpenAlAudioBackend::playEffect(unsigned handle, const std::string& file, bool loop, float pitch,
                                    float pan, float gain) {
    const ALuint buffer = bufferFor(file);
    if (!buffer) return false;
    // Returns finished sources before asking for a new one, since a device has a limited number.
    // bufferFor() sweeps only when it decodes, not when the buffer was kept.
    forgetFinishedEffects();
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        logOnce("audio-sources", LogLevel::Warning, "audio", "no OpenAL source left");
        return false;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, std::clamp(finiteOr(pitch, 1.0f), 0.5f, 2.0f));
    alSourcef(source, AL_GAIN, std::clamp(finiteOr(gain, 1.0f), 0.0f, 1.0f));
    // Pan as a position on a half circle in front of the listener, so loudness stays even.
    const float x = std::clamp(finiteOr(pan, 0.0f), -1.0f, 1.0f);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // The point stays one unit from the listener: pan 0 gives (0, 0, -1), pan 0.6 gives (0.6, 0,
    // -0.8) and pan 1 gives (1, 0, 0).
    alSource3f(source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
    alSourcePlay(source);
    effects_[handle] = {source, file};
    return true;
}

void OpenAlAudioBackend::stopEffect(unsigned handle) {
    auto it = effects_.find(handle);
    if (it == effects_.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    paused_.erase(handle);
    effects_.erase(it);
}

void OpenAlAudioBackend::stopAllEffects() {
    for (auto& [handle, effect] : effects_) {
        alSourceStop(effect.source);
        alDeleteSources(1, &effect.source);
    }
    effects_.clear();
    paused_.clear();
}

void OpenAlAudioBackend::pauseAllEffects() {
    for (auto& [handle, effect] : effects_) {
        // Effects that have already finished are left out, since resuming would replay them. A
        // second call adds only effects started since the first and keeps the handles already
        // noted.
        if (stateOf(effect.source) == AL_PLAYING) {
            alSourcePause(effect.source);
            paused_.insert(handle);
        }
    }
}

void OpenAlAudioBackend::resumeAllEffects() {
    for (unsigned handle : paused_) {
        if (auto it = effects_.find(handle); it != effects_.end()) alSourcePlay(it->second.source);
    }
    paused_.clear();
}

void OpenAlAudioBackend::unloadEffect(const std::string& file) {
    if (!buffers_.contains(file)) return;
    // A buffer cannot go while a source still holds it: stop the effects that play it.
    for (auto e = effects_.begin(); e != effects_.end();) {
        if (e->second.file == file) {
            alSourceStop(e->second.source);
            alDeleteSources(1, &e->second.source);
            paused_.erase(e->first);
            e = effects_.erase(e);
        } else {
            ++e;
        }
    }
    buffers_.remove(file, &deleteBuffer);
}

int OpenAlAudioBackend::activeEffectCount() const {
    int n = 0;
    for (const auto& [handle, effect] : effects_) {
        const ALint state = stateOf(effect.source);
        // Finished effects can linger in effects_ until the next sweep, so the map's size would
        // count too many; paused ones do count.
        if (state == AL_PLAYING || state == AL_PAUSED) ++n;
    }
    return n;
}

}  // namespace engine
