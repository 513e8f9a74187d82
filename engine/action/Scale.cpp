/*
 * Interpolates both scale axes from the node's scale at start.
 */
#include "engine/action/Scale.h"

#include "engine/scene/Node.h"

namespace engine {

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    if (!target) return;
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float progress) {
    if (!target_) return;
    if (progress == 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * progress, startY_ + (endY_ - startY_) * progress);
}

// The base start must come first, as it reads the scale that the factors multiply. From scale 2 a
// factor of 1.5 ends at 3, and a repeat goes on from there.
void ScaleBy::start(Node* target) {
    ScaleTo::start(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

}  // namespace engine
