/*
 * The scene's phase selects what is carried to the shrimp bowl, and each call queues at most one
 * drag. The solver holds no state, so which slice comes next is read from the tags and running
 * actions on every call.
 */
#include "runner/autoplay/Solver.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep2.h"

namespace runner {
namespace {

// Drops each lemon slice into the shrimp bowl, pours the seasoning over, puts the lid on and
// waits for the clock.
class ShrimpMarinadeSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        using Step = SceneMenu6ShripBBQwithBlackPaperStep2;
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        const engine::Vec2 bowl = step->shrimpBowl->position();
        switch (step->phase) {
            case Step::kAddingLemons:
                for (const engine::Sprite* s : step->lemons) {
                    // A moving slice is skipped, not waited for, so the next one can be dragged
                    // meanwhile. If slice 0 is in the bowl and slice 1 is moving, slice 2 goes.
                    if (s->tag() == Step::kInBowl || s->hasRunningAction()) continue;
                    input.drag(s->position(), bowl, 0.4f);
                    return;
                }
                break;
            case Step::kPouring:
                if (!step->seasoningBowl->hasRunningAction())
                    input.drag(step->seasoningBowl->position(), bowl, 0.4f);
                break;
            case Step::kCovering:
                if (!step->lid->hasRunningAction()) input.drag(step->lid->position(), bowl, 0.4f);
                break;
            // Any other phase queues nothing and leaves the scene to run on.
            default:
                break;
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu6ShripBBQwithBlackPaperStep2Solver() {
    return std::make_unique<ShrimpMarinadeSolver>();
}

}  // namespace runner
