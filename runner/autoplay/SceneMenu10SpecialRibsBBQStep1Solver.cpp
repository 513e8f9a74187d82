#include <cmath>
#include <vector>

#include "runner/autoplay/Solver.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep1.h"

namespace runner {
namespace {

// Carries each ingredient of the phase onto the pan as soon as it is still, then stirs in
// circles inside the stirring box until the sauce is done.
class RibsSauceSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<SceneMenu10SpecialRibsBBQStep1*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        if (step->phase == SceneMenu10SpecialRibsBBQStep1::kStirring) {
            stir(*step, input);
            return;
        }
        const int count = step->itemCount();
        for (int i = 0; i < count; ++i) {
            const engine::Node* item = step->drag.item(i);
            if (!item || item->hasRunningAction() || item->tag() == SceneMenu10SpecialRibsBBQStep1::kUsed)
                continue;
            // Used items have left to the right.
            if (item->positionX() > 1136) continue;
            engine::Vec2 from = item->position();
            if (step->phase == SceneMenu10SpecialRibsBBQStep1::kSecondItems &&
                i == SceneMenu10SpecialRibsBBQStep1::kWater)
                from = step->jug->convertToWorldSpace(step->jugFront->position());
            input.drag(from, step->pan->position(), 0.4f);
            return;
        }
    }

private:
    static void stir(SceneMenu10SpecialRibsBBQStep1& step, InputPlan& input) {
        if (step.spatula->hasRunningAction()) return;
        const float oy = static_cast<float>(step.offsetY);
        std::vector<engine::Vec2> path{step.spatula->position()};
        // One counted move a frame: 240 frames of circles inside the box.
        for (int i = 0; i < 240; ++i) {
            const float a = static_cast<float>(i) * 0.2f;
            path.push_back({470 + 100 * std::cos(a), 260 + oy + 60 * std::sin(a)});
        }
        input.drag(path, 4.0f);
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu10SpecialRibsBBQStep1Solver() {
    return std::make_unique<RibsSauceSolver>();
}

}  // namespace runner
