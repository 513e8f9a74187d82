#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "scenes/kitchen/PanItems.h"

namespace scenes {

// The last phase of a pan step: the stove and pan slide to the middle, a spatula comes in,
// and the child stirs inside a box over the pan until the ingredients have melted into the
// finished sauce. Every counted move uses up one step of the stirring counter (`stirAlpha`,
// also the opacity of what dissolves); at 49 the sauce is done, after 206 moves from 255.
struct PanStir {
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSpatulaIn = 868.0f;
    static constexpr float kScaleLossPerMove = 0.002f;
    static constexpr std::uint8_t kDoneAt = 49;
    static constexpr float kGrabScale = 0.9f;
    static constexpr float kSpatulaBelowTouch = 100.0f;

    engine::Sprite* spatula = nullptr;
    // Shown at `grabScale` each time the spatula is taken; full size when done.
    engine::Node* finished = nullptr;
    float grabScale = kGrabScale;
    // Also shown when the spatula is taken (toppings on the sauce).
    std::vector<engine::Node*> shownOnGrab;
    // Take the counter as their opacity on every move.
    std::vector<engine::Node*> fading;
    // Grows by `growth` on every move (nullptr for none).
    engine::Node* growing = nullptr;
    float growth = 0.0004f;
    // Set fully transparent when done.
    std::vector<engine::Node*> clearedAtEnd;
    int offsetY = 0;

    // Where the stove's middle goes.
    engine::Vec2 centre() const { return {568.0f, 187.0f + static_cast<float>(offsetY)}; }
    // The stirring box, edges excluded.
    bool inBox(engine::Vec2 p) const;

    // The stove and everything on it (`movers`, stove first, and the pan items) slide to the
    // middle; the spatula waits, comes in from the right (drawn above them) and `onReady`
    // runs.
    void slideToCentre(const std::vector<engine::Node*>& movers, const PanItems& panItems,
                       std::function<void()> onReady) const;
    // Touch begin while stirring: takes the spatula when the touch is on it and it is
    // still. Never lets go of it: a released spatula keeps stirring on the next drag.
    bool grab(engine::Vec2 touch) const;

    enum class Move { Ignored, Stirred, Done };
    // One touch move while the spatula is in hand. When it finishes the sauce, the spatula
    // leaves downwards and `onGone` runs.
    Move stir(engine::Vec2 touch, std::uint8_t& stirAlpha, const PanItems& panItems,
              std::function<void()> onGone) const;
};

}  // namespace scenes
