#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace scenes {

// A spoon of honey held over the pan while drops fall from it; the spoon goes home and
// off screen, and its pot follows it off a little later.
struct HoneySpoon {
    static constexpr float kCarrySeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kPotWait = 2.0f;
    static constexpr int kDrops = 3;
    static constexpr float kDropWait = 0.5f;
    static constexpr float kDropFall = 200.0f;

    engine::Vec2 over;  // where the spoon is held
    engine::Vec2 home;
    // Played once when the spoon reaches the pan, or by every drop as it lands.
    std::function<void()> sound;
    bool soundPerDrop = false;
    std::function<void()> onHome;
    engine::Vec2 away{850, 0};
    float awaySeconds = 1.0f;
    engine::Vec2 dropFrom;  // where each drop appears (offsetY included)
};

// Runs the spoon and the pot, and adds the drops (made from `dropImage`'s texture) to
// `scene`; drop i falls for 0.5 + 0.2 i s and removes itself.
void pourHoney(engine::Node& scene, engine::Node& spoon, engine::Node& pot, const engine::Sprite& dropImage,
               const HoneySpoon& honey);

}  // namespace scenes
