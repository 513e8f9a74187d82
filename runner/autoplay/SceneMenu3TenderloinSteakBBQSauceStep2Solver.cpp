#include <vector>

#include "runner/autoplay/Solver.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep2.h"

namespace runner {
namespace {

// Carries every ingredient still on the table into the pan, then stirs in circles inside
// the stirring box until the sauce is done.
class SteakSauceSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        using Step = SceneMenu3TenderloinSteakBBQSauceStep2;
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        if (step->phase == Step::kStirring) {
            stir(*step, input);
            return;
        }
        const std::vector<engine::Sprite*> items =
            step->phase == Step::kPouring
                ? std::vector<engine::Sprite*>{step->tomatoContainer, step->stockContainer, step->onionBowl,
                                               step->butterContainer}
                : std::vector<engine::Sprite*>{step->bottle, step->pepper, step->flourSpoon};
        for (engine::Sprite* item : items) {
            // Used items leave the table; moving ones cannot be taken.
            if (item->hasRunningAction() || item->positionX() > 1136) continue;
            input.drag(item->position(), step->pan->position(), 0.5f);
            return;
        }
    }

private:
    static void stir(SceneMenu3TenderloinSteakBBQSauceStep2& step, InputPlan& input) {
        if (step.spatula->hasRunningAction()) return;
        const engine::Vec2 centre{475, 262 + static_cast<float>(step.offsetY)};
        std::vector<engine::Vec2> path{step.spatula->position()};
        // Back and forth across the box, well inside its edges.
        for (int i = 0; i < 8; ++i) {
            path.push_back(centre + engine::Vec2{-120, -60});
            path.push_back(centre + engine::Vec2{120, 60});
        }
        input.drag(path, 5.0f);
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu3TenderloinSteakBBQSauceStep2Solver() {
    return std::make_unique<SteakSauceSolver>();
}

}  // namespace runner
