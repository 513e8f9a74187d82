#pragma once

#include <cstddef>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

// Runs its members one after another. A member that ends mid-step hands the rest of the
// step to the next one, and instant members act the moment they are reached, so a long
// chain keeps to its timeline. Each member starts when it is reached (a move starts from
// where the node is then).
class Sequence : public Action {
public:
    // Null members are left out.
    explicit Sequence(std::vector<ActionPtr> members);
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float duration() const override;
    const std::vector<ActionPtr>& members() const { return members_; }

private:
    std::vector<ActionPtr> members_;
    std::size_t index_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
