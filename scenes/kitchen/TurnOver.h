#pragma once

#include <vector>

#include "engine/action/Action.h"

namespace scenes {

// Turning food over on the grill: it grows to 1.1 in 0.5 s, squashes to zero width in
// 0.1 s, is mirrored while it has no width, and grows back to full size in 0.25 s.
struct TurnOver {
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kSquashSeconds = 0.1f;
    static constexpr float kBackSeconds = 0.25f;
    // When the mirror happens, and how long the whole turn keeps the step frozen.
    static constexpr float kMirrorAt = kGrowSeconds + kSquashSeconds;
    static constexpr float kSeconds = kMirrorAt + kBackSeconds;
};

// The turn as one sequence: `atMirror` runs right after mirroring (e.g. swap to the other
// side, or hide a coat), then the grow back unless `scaleBack` is false, then `atEnd`.
engine::ActionPtr turnOver(bool flipped, std::vector<engine::ActionPtr> atMirror = {}, bool scaleBack = true,
                           std::vector<engine::ActionPtr> atEnd = {});

}  // namespace scenes
