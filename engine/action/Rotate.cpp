/*
 * Turns a node linearly from its angle at start, either by a given amount or by the shorter way to
 * a target angle.
 */
#include "engine/action/Rotate.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// From 350 to 10 the difference is -340, which becomes 20. Exactly -180 becomes 180, so half turns
// go clockwise.
float RotateTo::shortestTurn(float from, float to) {
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn <= -180.0f) turn += 360.0f;
    return turn;
}

void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target ? target->rotation() : 0.0f;
    turn_ = shortestTurn(start_, targetAngle_);
}

void RotateTo::update(float progress) {
    if (target_) target_->setRotation(start_ + turn_ * progress);
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = target ? target->rotation() : 0.0f;
}

void RotateBy::update(float progress) {
    if (target_) target_->setRotation(start_ + turn_ * progress);
}

}  // namespace engine
