#pragma once

#include <memory>

#include "engine/action/Action.h"

namespace engine {

// Runs an interval action along a curve: the inner action sees curve(progress) instead of
// progress. The curve must map 1 to 1 so that the inner action ends where it would alone.
class Ease : public IntervalAction {
public:
    using Curve = float (*)(float);
    Ease(std::shared_ptr<IntervalAction> inner, Curve curve);
    void start(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    std::shared_ptr<IntervalAction> inner_;
    Curve curve_;
};

}  // namespace engine
