#include <memory>

#include "runner/autoplay/Solver.h"

namespace runner {
namespace {

// The loading bar fills and fades to the menu by itself: watch it.
class LoadingSolver : public SceneSolver {
public:
    void plan(engine::Node&, InputPlan& input) override { input.wait(0.2f); }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneLoadingSolver() { return std::make_unique<LoadingSolver>(); }

}  // namespace runner
