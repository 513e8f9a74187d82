/*
 * Plays one grilling step automatically, adding at most one gesture to the input plan per call. It
 * keeps no memory between calls: phase, tags and running actions are read afresh from the scene,
 * so a gesture that had no effect is simply chosen again.
 */
#include "desktop/autoplay/Solver.h"
#include "scenes/kitchen/SpoonSeasoning.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep3.h"

namespace desktop {
namespace {

// Spoons seasoning onto each rack still to be seasoned, taps each rack to turn it, and at
// the end carries both racks onto the plate.
class RibsGrillSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<SceneMenu10SpecialRibsBBQStep3*>(&layer);
        // Another kind of scene, a frozen step or one already moving on gets no input.
        if (!step || step->frozen || step->goNext == 1) return;
        using Step = SceneMenu10SpecialRibsBBQStep3;
        for (int i = 0; i < Step::kRacks; ++i) {
            const engine::Sprite* raw = step->raw[i];
            const engine::Sprite* grilled = step->grilled[i];
            switch (step->phase) {
                case 1:
                    // Both racks share the one spoon, so while it moves the whole turn is given
                    // up. In phase 2 a moving rack is only skipped, and the other can still be
                    // tapped.
                    if (step->spoon->hasRunningAction()) return;
                    if (raw->tag() == scenes::SpoonSeasoning::kSeasoned) continue;
                    input.drag(step->spoon->position(), step->rackSpots[static_cast<std::size_t>(i)], 0.5f);
                    return;
                case 2:
                    if (raw->tag() == Step::kTurned || raw->hasRunningAction()) continue;
                    input.tap(raw->position());
                    return;
                case 3:
                    if (step->plate->hasRunningAction()) return;
                    // Racks tagged 100 or still moving are passed over, so the drag goes to the
                    // next one.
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

std::unique_ptr<SceneSolver> makeSceneMenu10SpecialRibsBBQStep3Solver() {
    return std::make_unique<RibsGrillSolver>();
}

}  // namespace desktop
