#include "runner/autoplay/Solver.h"
#include "scenes/recipes/5/SceneMenu5SosisBBQStep1.h"

namespace runner {
namespace {

// Pushes each skewer leftwards along its sausage until the bar is gone. A stroke that
// stops short leaves the skewer over its sausage, and the next stroke carries on from
// the right of it (moving right never refills the bar).
class SausageSkeweringSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<SceneMenu5SosisBBQStep1*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        for (int i = 0; i < 2; ++i) {
            if (step->hintBar[i]->tag() == SceneMenu5SosisBBQStep1::kDone) continue;
            // Below the skewer's line so a new touch does not pick it again.
            const float sy = step->sausage[i]->positionY() - 20;
            if (step->heldSkewer == i) {
                input.drag({{380, sy}, {186, sy}}, 0.6f);
            } else {
                const engine::Rect box = step->skewer[i]->boundingBox();
                input.drag({{box.midX(), box.midY()}, {620, sy}, {186, sy}}, 1.4f);
            }
            return;
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu5SosisBBQStep1Solver() {
    return std::make_unique<SausageSkeweringSolver>();
}

}  // namespace runner
