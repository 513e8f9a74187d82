/*
 * The scene's phase picks the gesture, and a call queues one drag or tap, or nothing while a
 * sprite it needs is moving. Nothing is kept between calls. A brushing pass is a single drag, laid
 * out from where the brush and the salmon are at that moment.
 */
#include <vector>

#include "runner/autoplay/Solver.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep3.h"

namespace runner {
namespace {

using Step = SceneMenu4SalmonBBQwithLemonSauceStep3;

// Brushes rows over the salmon until a side is done, taps it to turn it, and at the end
// drags it onto the plate.
class SalmonGrillingSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        switch (step->phase) {
            case Step::kBrushing: {
                if (step->brush->hasRunningAction()) return;
                const engine::Vec2 fish = step->salmon->position();
                std::vector<engine::Vec2> path{step->brush->position()};
                bool rightwards = true;
                // Seven rows, at dy = -105, -70, -35, 0, 35, 70 and 105.
                for (float dy = -105; dy <= 105; dy += 35) {
                    // Each row starts on the side where the last one ended: the first runs from
                    // fish.x - 180 to fish.x + 180, and the second starts at fish.x + 180, so the
                    // link between them is straight up or down.
                    path.push_back({fish.x + (rightwards ? -180.0f : 180.0f), fish.y + dy});
                    path.push_back({fish.x + (rightwards ? 180.0f : -180.0f), fish.y + dy});
                    rightwards = !rightwards;
                }
                input.drag(path, 4.0f);
                return;
            }
            case Step::kTurning:
                if (!step->salmon->hasRunningAction()) input.tap(step->salmon->position());
                return;
            case Step::kPlating:
                if (step->plate->hasRunningAction() || step->grilledSalmon->hasRunningAction()) return;
                input.drag(step->grilledSalmon->position(), step->plate->position(), 0.5f);
                return;
            default:
                return;
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu4SalmonBBQwithLemonSauceStep3Solver() {
    return std::make_unique<SalmonGrillingSolver>();
}

}  // namespace runner
