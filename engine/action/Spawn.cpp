/*
 * Steps a group of actions side by side, giving each unfinished member the same full time step,
 * and finishes once none is left running.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

Spawn::Spawn(std::vector<ActionPtr> members) : members_(std::move(members)) { std::erase(members_, nullptr); }

void Spawn::start(Node* target) {
    Action::start(target);
    for (auto& m : members_)
        m->start(target);
}

float Spawn::step(float dt) {
    if (isFinished()) return dt;
    const bool wasRunning = target_ && target_->isRunning();
    bool allFinished = true;
    // What the last member to finish left unused is what the whole spawn left unused.
    float left = dt;
    for (auto& m : members_) {
        // Members done in an earlier step must not be stepped again, nor count towards the unused
        // time.
        if (m->isFinished()) continue;
        const float unused = m->step(dt);
        // A member may have stopped the spawn or removed the node; the remaining members then get
        // no step.
        if (isStopped() || (wasRunning && !target_->isRunning())) return 0.0f;
        if (m->isFinished())
            left = std::min(left, unused);
        else
            allFinished = false;
    }
    if (!allFinished) return 0.0f;
    markDone();
    // If members leave 0.2 and 0.1 of a step, 0.1 is returned. An empty spawn returns the whole
    // step.
    return left;
}

void Spawn::stop() {
    Action::stop();
    for (auto& m : members_)
        m->stop();
}

float Spawn::duration() const {
    float longest = 0.0f;
    for (const auto& m : members_)
        longest = std::max(longest, m->duration());
    return longest;
}

}  // namespace engine
