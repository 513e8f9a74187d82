#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

namespace scenes {

// The tap-to-turn hint: a ring that fills once a second, forever, around a marker that
// turns once a second. The scene owns both nodes; this only drives them. A step with several
// items to turn keeps one hint per item.
struct TurnHint {
    static constexpr const char* kRingImage = "gfx/Petunjuk2A.png";
    static constexpr const char* kArrowImage = "gfx/Petunjuk2B.png";
    // The voice cue that asks for a turn.
    static constexpr const char* kCue = "sfx/menu1_step3";

    // A radial ring at 0 percent and a hidden marker, both placed at `at`.
    static std::shared_ptr<engine::ProgressBar> makeRing(engine::Vec2 at);
    static std::shared_ptr<engine::Sprite> makeArrow(engine::Vec2 at);
    // Both made and added to `parent` at z, ring first.
    static TurnHint addTo(engine::Node& parent, engine::Vec2 at, int z = 0);

    // Shows both and starts them from an empty ring and an upright marker; plays `cue`
    // first unless it is null.
    void start(const char* cue = nullptr) const;
    // Stops and hides both.
    void stop() const;
    // Hides both for `seconds`, then shows them again; the ring keeps filling meanwhile.
    void pauseFor(float seconds) const;
    bool isShowing() const { return ring && ring->isVisible(); }

    engine::ProgressBar* ring = nullptr;
    engine::Sprite* arrow = nullptr;
};

}  // namespace scenes
