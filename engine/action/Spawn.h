#pragma once

#include <vector>

#include "engine/action/Action.h"

namespace engine {

// Runs its members together; it lasts as long as the longest of them.
class Spawn : public Action {
public:
    // Null members are left out.
    explicit Spawn(std::vector<ActionPtr> members);
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float duration() const override;
    const std::vector<ActionPtr>& members() const { return members_; }

private:
    std::vector<ActionPtr> members_;
};

}  // namespace engine
