/*
 * Plays the first table entry that matches the choice and, for one marked keepsHandle, leaves its
 * handle in the caller's int, which stopPourSound uses and sets back to -1, meaning nothing to
 * stop.
 */
#include "scenes/kitchen/ChosenSound.h"

#include "core/GlobalVar.h"
#include "engine/audio/AudioEngine.h"

namespace scenes {

void playChosenSound(std::span<const ChosenSound> table, int choice, int& pourSoundId) {
    for (const ChosenSound& s : table) {
        if (s.choice != choice) continue;
        const unsigned handle = GlobalVar::playEffect(s.name);
        if (s.keepsHandle) pourSoundId = static_cast<int>(handle);
        return;
    }
}

void stopPourSound(int& pourSoundId) {
    if (pourSoundId == -1) return;
    engine::AudioEngine::shared().stopEffect(static_cast<unsigned>(pourSoundId));
    pourSoundId = -1;
}

}  // namespace scenes
