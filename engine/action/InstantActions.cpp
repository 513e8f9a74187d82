/*
 * Carries out one-off changes on the target node, each doing nothing if there is no target or it
 * is not the sprite it needs.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

void Show::act() {
    if (target_) target_->setVisible(true);
}

void Hide::act() {
    if (target_) target_->setVisible(false);
}

void Place::act() {
    if (target_) target_->setPosition(position_);
}

void Flip::act() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    if (axis_ == Axis::X)
        sprite->setFlippedX(flipped_);
    else
        sprite->setFlippedY(flipped_);
}

void RemoveSelf::act() {
    if (target_) target_->removeFromParent(true);
}

void SetImage::act() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setImage(path_);
}

void Call::act() {
    // Calling an empty std::function would throw, so an empty one is skipped.
    if (fn_) fn_();
}

}  // namespace engine
