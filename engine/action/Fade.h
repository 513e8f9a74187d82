#pragma once

#include <cstdint>

#include "engine/action/Action.h"

namespace engine {

// Fades the node's own opacity to a value, from what it is when the fade starts (a fade in
// of a fully opaque node therefore changes nothing).
class FadeTo : public IntervalAction {
public:
    FadeTo(float duration, int opacity);
    void start(Node* target) override;
    void update(float progress) override;

private:
    float end_;
    float start_ = 255;
};

}  // namespace engine
