#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves by a distance. Position changes made by others while it runs are kept (two moves
// on one node add up), so it only ever applies its own share.
class MoveBy : public IntervalAction {
public:
    MoveBy(float duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    void start(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

// Moves to a place, from wherever the node is when the move starts; ends exactly there.
class MoveTo : public IntervalAction {
public:
    MoveTo(float duration, Vec2 destination) : IntervalAction(duration), destination_(destination) {}
    void start(Node* target) override;
    void update(float progress) override;

private:
    Vec2 destination_;
    Vec2 start_;
};

}  // namespace engine
