#include "scenes/kitchen/Lid.h"

#include <algorithm>

#include "engine/action/Actions.h"

namespace scenes {

void Lid::rideWithClock(KitchenClock& clock, engine::Node& lid) {
    // Removing the lid first keeps it in the list once; a second entry would make park and slideIn
    // move it twice.
    std::erase(clock.slides, &lid);
    clock.slides.insert(clock.slides.begin(), &lid);
}

void DraggedLid::setLid(engine::Node* lid, engine::Vec2 closedAt) {
    lid_ = lid;
    closedAt_ = closedAt;
    drag_.setItems({lid});
}

void DraggedLid::park(float distance) const {
    if (lid_) lid_->setPositionX(lid_->positionX() + distance);
}

void DraggedLid::bringBeside(engine::Vec2 by, float seconds) const {
    if (lid_) lid_->runAction(engine::moveBy(seconds, by));
}

bool DraggedLid::pickUp(engine::Vec2 touch) {
    return drag_.pickUp(touch, [this](std::size_t) { return !isOn(); }).has_value();
}

bool DraggedLid::drop(const engine::Node& pot) {
    if (!drag_.dropOn(pot)) return false;
    lid_->setTag(Lid::kOn);
    lid_->runAction(engine::moveTo(Lid::kCloseSeconds, closedAt_));
    return true;
}

}  // namespace scenes
