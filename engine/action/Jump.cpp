#include "engine/action/Jump.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void JumpBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = previous_ = target ? target->position() : Vec2{};
}

void JumpBy::update(float progress) {
    if (!target_) return;
    start_ += target_->position() - previous_;
    // Each hop is a parabola over its share of the time, 0 at both ends and `height` midway.
    const float hop = progress * static_cast<float>(jumps_);
    const float frac = hop - std::floor(hop);
    const float lift = jumps_ > 0 ? 4.0f * height_ * frac * (1.0f - frac) : 0.0f;
    previous_ = start_ + delta_ * progress + Vec2{0.0f, lift};
    target_->setPosition(previous_);
}

void JumpTo::start(Node* target) {
    JumpBy::start(target);
    delta_ = destination_ - start_;
}

}  // namespace engine
