#pragma once

#include <span>

namespace scenes {

// A delayed sound whose effect is looked up when it fires, from the scene's current
// choice: a later drop changes what an earlier drop's pending sound plays.
struct ChosenSound {
    int choice;
    const char* name;
    // The pour sound: its handle is kept so the pour can stop it.
    bool keepsHandle = false;
};

// Plays the entry for `choice`; no entry plays nothing. A kept handle goes into
// `pourSoundId`, overwriting an older one (that older sound then plays to its end).
void playChosenSound(std::span<const ChosenSound> table, int choice, int& pourSoundId);
// Stops the kept pour sound, if any, and forgets it.
void stopPourSound(int& pourSoundId);

}  // namespace scenes
