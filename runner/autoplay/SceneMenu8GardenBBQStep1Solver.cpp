#include "runner/autoplay/Solver.h"
#include "scenes/recipes/8/SceneMenu8GardenBBQStep1.h"

namespace runner {
namespace {

// Each ingredient: plate to board, the knife onto each line as it shows, then the pieces
// carried by their reference piece onto the container.
class GardenCuttingSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        using Step = SceneMenu8GardenBBQStep1;
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        switch (step->phase) {
            case Step::kToBoard: {
                engine::Sprite* item = step->plateIngredient;
                if (!item->isVisible() || item->hasRunningAction()) return;
                input.drag(item->position(), step->board->position(), 0.4f);
                return;
            }
            case Step::kCutting: {
                if (step->knife->hasRunningAction()) return;
                for (int i : Step::linesOf(step->stage)) {
                    const engine::Sprite* line = step->cutLines[i];
                    if (!line->isVisible()) continue;
                    input.drag(step->knife->position(), line->position(), 0.4f);
                    return;
                }
                return;
            }
            case Step::kToContainer: {
                engine::Sprite* ingredient = step->boardIngredient;
                if (ingredient->hasRunningAction() || ingredient->tag() == Step::kDone) return;
                input.drag(ingredient->position(), step->containerBack->position(), 0.4f);
                return;
            }
            default:
                return;
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu8GardenBBQStep1Solver() {
    return std::make_unique<GardenCuttingSolver>();
}

}  // namespace runner
