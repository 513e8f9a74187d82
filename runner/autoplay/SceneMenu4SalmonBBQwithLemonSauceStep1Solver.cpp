#include "runner/autoplay/Solver.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep1.h"

namespace runner {
namespace {

using Step = SceneMenu4SalmonBBQwithLemonSauceStep1;

// Drops the soy bottle, the wine glass and the five lemon slices on the container, one at
// a time as each is free to pick.
class SalmonMarinadeSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1 || step->phase != Step::kAdding) return;
        const engine::Vec2 target = step->containerBack->position();
        std::vector<engine::Sprite*> items = {step->soyBottle, step->wineGlass};
        items.insert(items.end(), step->slices.begin(), step->slices.end());
        for (engine::Sprite* item : items) {
            const bool used = item->tag() == Step::kUsed ||
                              (item == step->wineGlass && step->wineGlass->positionX() > 1136);
            if (used || item->hasRunningAction() || item->positionX() > 1136) continue;
            input.drag(item->position(), target, 0.4f);
            return;
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu4SalmonBBQwithLemonSauceStep1Solver() {
    return std::make_unique<SalmonMarinadeSolver>();
}

}  // namespace runner
