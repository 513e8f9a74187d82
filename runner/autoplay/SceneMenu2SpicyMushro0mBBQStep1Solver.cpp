#include <vector>

#include "runner/autoplay/Solver.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep1.h"

namespace runner {
namespace {

using Pan = SceneMenu2SpicyMushro0mBBQStep1;

// Drags each ingredient still on the table into the pan, then the mushroom bowl, then
// stirs in zigzags inside the stirring box until the step closes.
class MushroomPanSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<Pan*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        const engine::Vec2 well = step->pan->position() + engine::Vec2{0, 55};
        if (step->phase == SceneMenu2SpicyMushro0mBBQStep1::kAdding) {
            for (std::size_t i = 0; i < Pan::kItems; ++i) {
                const engine::Sprite* item = step->item(i);
                // Used ones are busy pouring or gone off to the right.
                if (item->hasRunningAction() || item->positionX() > 1136) continue;
                input.drag(item->position(), well, 0.3f);
                return;
            }
            return;
        }
        if (step->phase == SceneMenu2SpicyMushro0mBBQStep1::kMushrooms) {
            if (!step->bowl->hasRunningAction()) input.drag(step->bowl->position(), well, 0.3f);
            return;
        }
        const engine::Sprite* spatula = step->spatula;
        if (spatula->hasRunningAction()) return;
        // Held near the blade's middle; the blade then rides 100 below the finger.
        std::vector<engine::Vec2> path{spatula->position() + engine::Vec2{0, 90}};
        const float oy = static_cast<float>(step->offsetY);
        bool right = true;
        for (int row = 0; row < 12; ++row) {
            const float y = 200 + oy + 12.0f * static_cast<float>(row);
            path.push_back({right ? 620.0f : 380.0f, y});
            right = !right;
        }
        input.drag(path, 5.0f);
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu2SpicyMushro0mBBQStep1Solver() {
    return std::make_unique<MushroomPanSolver>();
}

}  // namespace runner
