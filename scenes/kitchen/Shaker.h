#pragma once

#include <functional>
#include <optional>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

namespace scenes {

// Shaking a salt or pepper shaker over food: it rises to above and right of the food, tips
// over, shakes twice, rights itself and goes back to where it was picked up, then maybe
// leaves the table. A puff of smoke rises beside the food as the seasoning lands.
struct Shaker {
    static constexpr engine::Vec2 kAbove{50, 200};
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kTipDegrees = -135.0f;
    static constexpr float kTipSeconds = 0.2f;
    static constexpr float kShakeSeconds = 0.7f;
    static constexpr float kShakeHeight = 20.0f;
    static constexpr int kShakes = 2;
    static constexpr float kBackSeconds = 0.5f;
    // When the seasoning has landed: the end of the shaking.
    static constexpr float kLandedAt = kRiseSeconds + kTipSeconds + kShakeSeconds;
    static constexpr const char* kSound = "sfx/tuang_merica";

    static constexpr engine::Vec2 kPuffOffset{-50, 0};
    static constexpr engine::Color3B kWhite{255, 255, 255};

    // How the shaker leaves once it is back: stays, a short hop off the table or a long slide.
    enum class Exit { Stay, Short, Long };

    struct Options {
        // Plays as the shaker tips; empty plays kSound. Scenes that pick their sound when it
        // fires pass their own.
        std::function<void()> sound;
        // "sfx/bahan_masuk" once the shaker is back, before it leaves.
        bool backSound = false;
        Exit exit = Exit::Stay;
        // Tint of the smoke puff; none makes no puff.
        std::optional<engine::Color3B> puff = kWhite;
    };

    // Runs the shake on `shaker` over `food` (the food's position now), returning to `home`,
    // and adds the puff to `layer`. Returns how long the shaker is busy: the wait a scene
    // keeps before its next phase.
    static float shake(engine::Node& shaker, engine::Vec2 food, engine::Vec2 home, engine::Node& layer,
                       const Options& options);
    // The length of a shake with that exit.
    static float seconds(Exit exit);
};

}  // namespace scenes
