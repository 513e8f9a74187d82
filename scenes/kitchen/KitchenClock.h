#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/ProgressBar.h"

namespace scenes {

// The kitchen clock that times the last bit of cooking: its ring fills and its hand goes
// round once while a ticking loop plays, then the bell rings.
struct KitchenClock {
    static constexpr float kSeconds = 5.0f;
    static constexpr const char* kTickingSound = "sfx/waktuOven";
    static constexpr const char* kBellSound = "sfx/bel_oven";

    // Runs the ring from 0 to 100 percent and turns the hand by 360 degrees, both over
    // kSeconds. The caller starts and stops kTickingSound with its own loop handle.
    static void run(engine::ProgressBar& ring, engine::Node& hand);
};

}  // namespace scenes
