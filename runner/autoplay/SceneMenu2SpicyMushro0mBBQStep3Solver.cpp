#include "runner/autoplay/ResultOk.h"
#include "runner/autoplay/Solver.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep3.h"

namespace runner {
namespace {

using Grill = SceneMenu2SpicyMushro0mBBQStep3;

// Taps the middle mushroom of each skewer whose ring shows, left to right, until every
// skewer is turned twice; then presses OK once the result panel has grown in.
class MushroomGrillSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<Grill*>(&layer);
        if (!step) return;
        if (ok_.plan(*step, input)) return;
        if (step->frozen) return;
        for (int k = 0; k < 3; ++k) {
            const engine::Sprite* stick = step->skewers[k];
            if (step->flipCount[k] >= Grill::kTurns || stick->hasRunningAction() ||
                !step->hintRings[k]->isVisible())
                continue;
            input.tap(stick->convertToWorldSpace(step->mushrooms[k][1]->position()));
            return;
        }
    }

private:
    ResultOk ok_;
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu2SpicyMushro0mBBQStep3Solver() {
    return std::make_unique<MushroomGrillSolver>();
}

}  // namespace runner
