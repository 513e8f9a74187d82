/*
 * Interpolates a node's opacity in floats from its value at start to a clamped end value, rounding
 * at each update.
 */
#include "engine/action/Fade.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo::FadeTo(float duration, int opacity)
    : IntervalAction(duration), end_(static_cast<float>(std::clamp(opacity, 0, 255))) {}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target ? static_cast<float>(target->opacity()) : 255.0f;
}

void FadeTo::update(float progress) {
    if (!target_) return;
    // Eased progress may overshoot; opacity cannot.
    const float value = std::clamp(std::round(start_ + (end_ - start_) * progress), 0.0f, 255.0f);
    // The clamp above keeps the value within what eight bits hold.
    target_->setOpacity(static_cast<std::uint8_t>(value));
}

}  // namespace engine
