#pragma once

#include <string>

namespace audiotest {

// Real Ogg Vorbis files (a sine tone encoded by oggenc), made once per test program and
// copied into the current asset root, so that decoding in the tests is real.
//   sfx/short.ogg  0.05 s    sfx/long.ogg  1 s    sfx/tune.ogg  0.2 s
//   sfx/broken.ogg text that no decoder accepts
void installSounds(const std::string& assetFolder);

// Polls until `done` holds or `seconds` of wall time pass: the mixer finishes sounds on
// its own audio thread, which game time does not drive.
bool waitFor(bool (*done)(void*), void* user, double seconds);

template <typename F>
bool waitUntil(F done, double seconds = 3.0) {
    return waitFor([](void* f) { return (*static_cast<F*>(f))(); }, &done, seconds);
}

}  // namespace audiotest
