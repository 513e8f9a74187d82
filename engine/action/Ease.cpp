/*
 * Passes start, stop and curve-adjusted progress on to an inner interval action, whose duration it
 * takes over.
 */
#include "engine/action/Ease.h"

namespace engine {

// The base is initialised before inner_, so the duration is read before the pointer is moved away.
Ease::Ease(std::shared_ptr<IntervalAction> inner, Curve curve)
    : IntervalAction(inner ? inner->duration() : 0.0f), inner_(std::move(inner)), curve_(curve) {}

void Ease::start(Node* target) {
    IntervalAction::start(target);
    if (inner_) inner_->start(target);
}

void Ease::update(float progress) {
    if (!inner_) return;
    // Without a curve, progress passes through unchanged.
    inner_->update(curve_ ? curve_(progress) : progress);
}

void Ease::stop() {
    IntervalAction::stop();
    if (inner_) inner_->stop();
}

}  // namespace engine
