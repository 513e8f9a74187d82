#pragma once

#include "runner/autoplay/Solver.h"

class DishFinishScene;

namespace runner {

// The result panel's OK for a solver: pressed once, a second after the panel has grown
// in, so that the praise and the closing cheer are heard first.
class ResultOk {
public:
    // True while the panel shows: the scene then has nothing else to play.
    bool plan(const DishFinishScene& scene, InputPlan& input);

private:
    bool pressed_ = false;
};

}  // namespace runner
