#include "runner/autoplay/Solver.h"
#include "scenes/kitchen/SpoonGrillStep.h"
#include "scenes/kitchen/SpoonSeasoning.h"

namespace runner {
namespace {

// Spoons seasoning onto each piece still to be seasoned, taps each piece to turn it, and at
// the end carries every piece onto the plate. Plays every spoon-seasoned grill.
class SpoonGrillSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<scenes::SpoonGrillStep*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        for (std::size_t i = 0; i < step->raw.size(); ++i) {
            const engine::Sprite* raw = step->raw[i];
            const engine::Sprite* grilled = step->grilled[i];
            switch (step->phase) {
                case scenes::SpoonGrillStep::kSeasoning:
                    if (step->spoon->hasRunningAction()) return;
                    if (raw->tag() == scenes::SpoonSeasoning::kSeasoned) continue;
                    input.drag(step->spoon->position(), step->spot(i), 0.5f);
                    return;
                case scenes::SpoonGrillStep::kTurning:
                    if (raw->tag() == scenes::SpoonGrillStep::kTurned || raw->hasRunningAction()) continue;
                    input.tap(raw->position());
                    return;
                case scenes::SpoonGrillStep::kPlating:
                    if (step->plate->hasRunningAction()) return;
                    if (grilled->tag() == 100 || grilled->hasRunningAction()) continue;
                    input.drag(grilled->position(), step->plate->position(), 0.5f);
                    return;
                default:
                    return;
            }
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSpoonGrillSolver() { return std::make_unique<SpoonGrillSolver>(); }

}  // namespace runner
