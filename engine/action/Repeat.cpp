/*
 * Restarts an inner action whenever it finishes, feeding it the time the finished pass left over,
 * either for a set number of passes or without end.
 */
#include "engine/action/Repeat.h"

#include <limits>

#include "engine/scene/Node.h"

namespace engine {

void Repeat::start(Node* target) {
    Action::start(target);
    passes_ = 0;
    if (inner_ && times_ > 0) inner_->start(target);
}

float Repeat::step(float dt) {
    if (isFinished()) return dt;
    if (!inner_ || times_ == 0) {
        markDone();
        return dt;
    }
    // Remembered before stepping, because the inner action may take the node out of the running
    // scene. A node that was not running to begin with does not cut the step short.
    const bool wasRunning = target_ && target_->isRunning();
    float left = dt;
    for (;;) {
        left = inner_->step(left);
        if (isStopped() || (wasRunning && !target_->isRunning())) return 0.0f;
        if (!inner_->isFinished()) return 0.0f;
        // With a 0.3 s inner action and a 0.5 s step, the first pass leaves 0.2 s for the second.
        // Passes that take no time still end the loop, as the count is limited.
        if (++passes_ >= times_) {
            markDone();
            return left;
        }
        inner_->start(target_);
    }
}

void Repeat::stop() {
    Action::stop();
    if (inner_) inner_->stop();
}

float Repeat::duration() const { return inner_ ? inner_->duration() * static_cast<float>(times_) : 0.0f; }

void RepeatForever::start(Node* target) {
    Action::start(target);
    if (inner_) inner_->start(target);
}

float RepeatForever::step(float dt) {
    if (isFinished()) return dt;
    if (!inner_) {
        markDone();
        return dt;
    }
    const bool wasRunning = target_ && target_->isRunning();
    float left = dt;
    for (;;) {
        const float given = left;
        left = inner_->step(given);
        if (isStopped() || (wasRunning && !target_->isRunning())) return 0.0f;
        if (!inner_->isFinished()) return 0.0f;
        // Restarted before the check below, so the inner action is ready when the next step comes.
        inner_->start(target_);
        // A pass that used no time would loop forever; the next pass waits for the next step.
        if (left >= given) return 0.0f;
    }
}

void RepeatForever::stop() {
    Action::stop();
    if (inner_) inner_->stop();
}

float RepeatForever::duration() const { return std::numeric_limits<float>::infinity(); }

}  // namespace engine
