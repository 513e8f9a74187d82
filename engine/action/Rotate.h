#pragma once

#include "engine/action/Action.h"

namespace engine {

// Turns to an angle (degrees, clockwise positive) the short way round: by (target - start)
// brought into (-180, 180]. It ends at start + that turn, which may differ from the target
// by a whole turn (350 to 10 ends at 370): the node never jumps.
class RotateTo : public IntervalAction {
public:
    RotateTo(float duration, float degrees) : IntervalAction(duration), targetAngle_(degrees) {}
    void start(Node* target) override;
    void update(float progress) override;
    // The turn from `from` to `to`, in (-180, 180].
    static float shortestTurn(float from, float to);

private:
    float targetAngle_;
    float start_ = 0;
    float turn_ = 0;
};

// Turns by an angle (degrees, clockwise positive) from where the node is when it starts.
class RotateBy : public IntervalAction {
public:
    RotateBy(float duration, float degrees) : IntervalAction(duration), turn_(degrees) {}
    void start(Node* target) override;
    void update(float progress) override;

private:
    float turn_;
    float start_ = 0;
};

}  // namespace engine
