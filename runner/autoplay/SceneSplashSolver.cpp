#include <memory>

#include "runner/autoplay/Solver.h"

namespace runner {
namespace {

// The splash takes no input and hands over by itself: watch it.
class SplashSolver : public SceneSolver {
public:
    void plan(engine::Node&, InputPlan& input) override { input.wait(0.5f); }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneSplashSolver() { return std::make_unique<SplashSolver>(); }

}  // namespace runner
