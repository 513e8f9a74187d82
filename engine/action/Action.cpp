/*
 * Advances actions and returns the time they did not use, for the caller to hand on. start()
 * clears the finished state, without which step() does nothing.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
    stopped_ = false;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0f;
}

float IntervalAction::step(float dt) {
    if (isFinished()) return dt;
    elapsed_ += dt;
    const bool reached = elapsed_ + kTimeEpsilon >= duration_;
    const float progress = reached || duration_ <= 0.0f ? 1.0f : elapsed_ / duration_;
    update(progress);
    if (!reached) return 0.0f;
    markDone();
    // A duration of 0.5 with 0.51 elapsed hands on 0.01; finishing slightly early within the
    // tolerance gives 0, not a negative time.
    return std::max(0.0f, elapsed_ - duration_);
}

float InstantAction::step(float dt) {
    if (isFinished()) return dt;
    act();
    markDone();
    return dt;
}

}  // namespace engine
