#include "runner/autoplay/Solver.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep2.h"

namespace runner {
namespace {

// Spoons seasoning into the container, taps the ribs to turn them, spoons again, and waits
// for the clock.
class RibsMarinadeSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<SceneMenu10SpecialRibsBBQStep2*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        if (step->phase == SceneMenu10SpecialRibsBBQStep2::kSeasoning) {
            if (step->spoon->hasRunningAction() ||
                step->spoon->tag() == SceneMenu10SpecialRibsBBQStep2::kFirstSpoonful)
                return;
            input.drag(step->spoon->position(), step->containerBack->position(), 0.5f);
        } else if (!step->ribsSeasoning->hasRunningAction()) {
            input.tap(step->ribsSeasoning->position());
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu10SpecialRibsBBQStep2Solver() {
    return std::make_unique<RibsMarinadeSolver>();
}

}  // namespace runner
