#pragma once

#include "engine/action/Action.h"

namespace engine {

// Waits; only useful inside a sequence.
class Delay : public IntervalAction {
public:
    explicit Delay(float duration) : IntervalAction(duration) {}
    void update(float) override {}
};

}  // namespace engine
