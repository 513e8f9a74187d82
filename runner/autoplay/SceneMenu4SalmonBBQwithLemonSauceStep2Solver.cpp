/*
 * Each call queues at most one drag to the bowl, chosen afresh from the items' positions and
 * running actions. An item that is moving or past x = 1136 is passed over, so the bottle can be
 * taken while the jug is still busy.
 */
#include "runner/autoplay/Solver.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep2.h"

namespace runner {
namespace {

using Step = SceneMenu4SalmonBBQwithLemonSauceStep2;

// Pours the jug (held by its front glass), then the bottle, into the bowl.
class SalmonSauceSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        const engine::Vec2 bowl = step->bowlBack->position();
        for (engine::Sprite* item : {step->lemonJug, step->sauceBottle}) {
            if (item->hasRunningAction() || item->positionX() > 1136) continue;
            // The front glass is placed in the jug's own coordinates, so its position is converted
            // before the drag.
            const engine::Vec2 from = item == step->lemonJug
                                          ? step->lemonJug->convertToWorldSpace(step->jugFront->position())
                                          : item->position();
            input.drag(from, bowl, 0.4f);
            return;
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu4SalmonBBQwithLemonSauceStep2Solver() {
    return std::make_unique<SalmonSauceSolver>();
}

}  // namespace runner
