#include <cmath>
#include <vector>

#include "runner/autoplay/Solver.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep1.h"

namespace runner {
namespace {

// Carries each item of the phase onto the pan as soon as it is still, then stirs in
// circles inside the stirring box until the glaze is done.
class ShrimpGlazeSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<SceneMenu6ShripBBQwithBlackPaperStep1*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        if (step->phase == SceneMenu6ShripBBQwithBlackPaperStep1::kStirring) {
            if (step->spatula->hasRunningAction()) return;
            const float oy = static_cast<float>(step->offsetY);
            std::vector<engine::Vec2> path{step->spatula->position()};
            for (int i = 0; i < 240; ++i) {
                const float a = static_cast<float>(i) * 0.2f;
                path.push_back({470 + 100 * std::cos(a), 260 + oy + 60 * std::sin(a)});
            }
            input.drag(path, 4.0f);
            return;
        }
        for (int i = 0; i < SceneMenu6ShripBBQwithBlackPaperStep1::kPerPhase; ++i) {
            const engine::Node* item = step->drag.item(i);
            // Used items have left to the right.
            if (!item || item->hasRunningAction() || item->positionX() > 1136) continue;
            input.drag(item->position(), step->pan->position(), 0.4f);
            return;
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu6ShripBBQwithBlackPaperStep1Solver() {
    return std::make_unique<ShrimpGlazeSolver>();
}

}  // namespace runner
