#include "engine/action/Move.h"

#include "engine/scene/Node.h"

namespace engine {

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = previous_ = target ? target->position() : Vec2{};
}

void MoveBy::update(float progress) {
    if (!target_) return;
    start_ += target_->position() - previous_;
    previous_ = start_ + delta_ * progress;
    target_->setPosition(previous_);
}

void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target ? target->position() : Vec2{};
}

void MoveTo::update(float progress) {
    if (!target_) return;
    // At the end the destination itself, not start + (destination - start) with its rounding.
    target_->setPosition(progress == 1.0f ? destination_ : start_ + (destination_ - start_) * progress);
}

}  // namespace engine
