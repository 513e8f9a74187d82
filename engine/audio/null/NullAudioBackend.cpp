/*
 * Tracks what would be sounding without opening a device: music as a file name with active and
 * paused flags, effects as the set of looping handles. Music and effects already kept skip the
 * missing-file check.
 */
#include "engine/audio/null/NullAudioBackend.h"

namespace engine {

bool NullAudioBackend::playMusic(const std::string& file, bool /*loop*/) {
    // Kept music plays again without its file, as a real backend's would.
    if (file != musicFile_ && reportIfMissing(file)) {
        // A missing file also ends the track before it and forgets its name, so replaying that
        // track goes through reportIfMissing() again.
        musicFile_.clear();
        musicActive_ = false;
        return false;
    }
    musicFile_ = file;
    musicActive_ = true;
    musicPaused_ = false;
    return true;
}

void NullAudioBackend::stopMusic(bool releaseData) {
    musicActive_ = false;
    musicPaused_ = false;
    if (releaseData) musicFile_.clear();
}

void NullAudioBackend::pauseMusic() {
    if (musicActive_) musicPaused_ = true;
}

void NullAudioBackend::resumeMusic() { musicPaused_ = false; }

bool NullAudioBackend::playEffect(unsigned handle, const std::string& file, bool loop, float, float, float) {
    if (!preloaded_.contains(file) && reportIfMissing(file)) return false;
    if (loop) looping_.insert(handle);
    return true;
}

void NullAudioBackend::preloadEffect(const std::string& file) {
    if (!reportIfMissing(file)) preloaded_.insert(file);
}

void NullAudioBackend::shutdown() {
    stopMusic(true);
    looping_.clear();
    preloaded_.clear();
}

}  // namespace engine
