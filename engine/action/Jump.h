#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves by a distance in `jumps` parabolic hops of `height` on top of the straight move.
// Like MoveBy it keeps position changes made by others meanwhile.
class JumpBy : public IntervalAction {
public:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : IntervalAction(duration), delta_(delta), height_(height), jumps_(jumps < 0 ? 0 : jumps) {}
    void start(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
    Vec2 previous_;
};

// Hops to a place; the distance is taken when it starts.
class JumpTo : public JumpBy {
public:
    JumpTo(float duration, Vec2 destination, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), destination_(destination) {}
    void start(Node* target) override;

private:
    Vec2 destination_;
};

}  // namespace engine
