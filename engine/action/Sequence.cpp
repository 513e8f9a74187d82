#include "engine/action/Sequence.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

Sequence::Sequence(std::vector<ActionPtr> members) : members_(std::move(members)) {
    std::erase(members_, nullptr);
}

void Sequence::start(Node* target) {
    Action::start(target);
    index_ = 0;
    currentStarted_ = false;
}

float Sequence::step(float dt) {
    if (isFinished()) return dt;
    const bool wasRunning = target_ && target_->isRunning();
    float left = dt;
    while (index_ < members_.size()) {
        Action& member = *members_[index_];
        if (!currentStarted_) {
            member.start(target_);
            currentStarted_ = true;
        }
        left = member.step(left);
        // A member may have stopped us (the node stopped its actions or removed itself) or
        // taken the node out of the running scene: nothing more happens in this step.
        if (isStopped() || (wasRunning && !target_->isRunning())) return 0.0f;
        if (!member.isFinished()) return 0.0f;
        ++index_;
        currentStarted_ = false;
    }
    markDone();
    return left;
}

void Sequence::stop() {
    Action::stop();
    if (currentStarted_ && index_ < members_.size()) members_[index_]->stop();
}

float Sequence::duration() const {
    float total = 0.0f;
    for (const auto& m : members_)
        total += m->duration();
    return total;
}

}  // namespace engine
