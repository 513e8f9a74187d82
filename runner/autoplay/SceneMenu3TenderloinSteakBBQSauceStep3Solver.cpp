#include <vector>

#include "runner/autoplay/Solver.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep3.h"

namespace runner {
namespace {

// Brushes rows across the steak until a side is done, taps the steak to turn it, and at the
// end drags it onto the plate.
class SteakGrillingSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        using Step = SceneMenu3TenderloinSteakBBQSauceStep3;
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        switch (step->phase) {
            case Step::kBrushing: {
                if (step->sauceBrush->hasRunningAction()) return;
                // Rows 35 apart with the bristles (75 below the brush's centre) over the steak:
                // every stroke passes grid points not yet marked.
                const engine::Vec2 at = step->steak->position();
                std::vector<engine::Vec2> path{step->sauceBrush->position()};
                bool leftwards = true;
                for (float dy = -10; dy <= 165; dy += 35) {
                    path.push_back({at.x + (leftwards ? 160.0f : -160.0f), at.y + dy});
                    path.push_back({at.x + (leftwards ? -160.0f : 160.0f), at.y + dy});
                    leftwards = !leftwards;
                }
                input.drag(path, 4.0f);
                break;
            }
            case Step::kTurning:
                if (!step->steak->hasRunningAction()) input.tap(step->steak->position());
                break;
            case Step::kPlating:
                if (step->plate->hasRunningAction() || step->saucedSteak->hasRunningAction() ||
                    step->saucedSteak->tag() == Step::kOnPlate)
                    return;
                input.drag(step->saucedSteak->position(), step->plate->position(), 0.5f);
                break;
            default:
                break;
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu3TenderloinSteakBBQSauceStep3Solver() {
    return std::make_unique<SteakGrillingSolver>();
}

}  // namespace runner
