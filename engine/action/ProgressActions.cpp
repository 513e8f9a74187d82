/*
 * Drives a progress bar's percentage linearly between two values, the first either given or read
 * from the bar at start.
 */
#include "engine/action/ProgressActions.h"

#include <memory>

#include "engine/scene/ProgressBar.h"

namespace engine {

void ProgressFromTo::update(float progress) {
    if (auto* bar = dynamic_cast<ProgressBar*>(target_)) bar->setPercentage(from_ + (to_ - from_) * progress);
}

void ProgressTo::start(Node* target) {
    // The 0 given at construction is replaced here, and read afresh on every start, so a repeated
    // run begins from the bar's current percentage.
    ProgressFromTo::start(target);
    if (auto* bar = dynamic_cast<ProgressBar*>(target)) from_ = bar->percentage();
}

ActionPtr progressTo(float duration, float percent) {
    return std::make_shared<ProgressTo>(duration, percent);
}

ActionPtr progressFromTo(float duration, float fromPercent, float toPercent) {
    return std::make_shared<ProgressFromTo>(duration, fromPercent, toPercent);
}

}  // namespace engine
