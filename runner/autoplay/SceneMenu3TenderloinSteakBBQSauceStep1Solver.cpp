#include "runner/autoplay/Solver.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep1.h"

namespace runner {
namespace {

// Carries each shaker that can still season onto the steak, taps the steak when the hint
// asks for it, and leaves the clock to run.
class SteakSeasoningSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        using Step = SceneMenu3TenderloinSteakBBQSauceStep1;
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        if (step->phase == Step::kTurning) {
            if (!step->steak->hasRunningAction()) input.tap(step->steak->position());
            return;
        }
        if (step->phase != Step::kShaking) return;
        for (engine::Sprite* shaker : {step->salt, step->pepper}) {
            if (shaker->tag() == Step::kUsed || shaker->tag() == Step::kSeasoned ||
                shaker->hasRunningAction())
                continue;
            input.drag(shaker->position(), step->steak->position(), 0.5f);
            return;
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu3TenderloinSteakBBQSauceStep1Solver() {
    return std::make_unique<SteakSeasoningSolver>();
}

}  // namespace runner
