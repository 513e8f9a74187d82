#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

namespace scenes {

// The tap-to-turn hint: a ring that fills once a second, forever, around a marker that
// turns once a second. The scene owns both nodes; this only drives them.
struct TurnHint {
    static constexpr const char* kRingImage = "gfx/Petunjuk2A.png";
    static constexpr const char* kArrowImage = "gfx/Petunjuk2B.png";

    // A radial ring at 0 percent and a hidden marker, both placed at `at`.
    static std::shared_ptr<engine::ProgressBar> makeRing(engine::Vec2 at);
    static std::shared_ptr<engine::Sprite> makeArrow(engine::Vec2 at);

    // Shows both and starts them from an empty ring and an upright marker.
    void start() const;
    // Stops and hides both.
    void stop() const;

    engine::ProgressBar* ring = nullptr;
    engine::Sprite* arrow = nullptr;
};

}  // namespace scenes
