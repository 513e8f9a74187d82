#pragma once

#include "engine/action/Action.h"

namespace engine {

// Runs a progress bar's percentage from one value to another. On anything but a
// progress bar it does nothing (and still takes its time).
class ProgressFromTo : public IntervalAction {
public:
    ProgressFromTo(float duration, float from, float to) : IntervalAction(duration), from_(from), to_(to) {}
    void update(float progress) override;

protected:
    float from_;
    float to_;
};

// From the percentage the bar shows when the action starts.
class ProgressTo : public ProgressFromTo {
public:
    ProgressTo(float duration, float to) : ProgressFromTo(duration, 0.0f, to) {}
    void start(Node* target) override;
};

ActionPtr progressTo(float duration, float percent);
ActionPtr progressFromTo(float duration, float fromPercent, float toPercent);

}  // namespace engine
