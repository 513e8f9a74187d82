/*
 * Plans at most one drag per call, choosing it afresh from the scene's phase, tags and skewer
 * counts. The solver keeps no state of its own, so it moves on only as the scene marks pieces
 * kDone and raises skewerCount.
 */
#include "runner/autoplay/Solver.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep2.h"

namespace runner {
namespace {

using Threading = SceneMenu2SpicyMushro0mBBQStep2;

// Drags the loose mushrooms, lowest index first, onto the first skewer with room, then
// each pepper piece onto the skewer with its own number.
class MushroomThreadingSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<Threading*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        const float stickMiddle = step->skewers[0]->positionY() + 50;
        if (step->phase == SceneMenu2SpicyMushro0mBBQStep2::kMushrooms) {
            // Ends as the first skewer not holding kPerSkewer, or 3 when all are full: counts of
            // kPerSkewer, 0, 0 give j = 1.
            int j = 0;
            while (j < 3 && step->skewerCount[j] == Threading::kPerSkewer)
                ++j;
            for (const engine::Sprite* m : step->mushrooms) {
                if (m->tag() == Threading::kDone) continue;
                // A moving mushroom ends the call rather than being skipped, which keeps the index
                // order; the j == 3 test keeps skewerX[j] below to indices 0 to 2.
                if (m->hasRunningAction() || j == 3) return;
                input.drag(m->position(), {Threading::skewerX[j], stickMiddle}, 0.4f);
                return;
            }
            return;
        }
        for (int c = 0; c < 3; ++c) {
            const engine::Sprite* p = step->peppers[c];
            if (p->tag() == Threading::kDone) continue;
            if (p->hasRunningAction()) return;
            input.drag(p->position(), {Threading::skewerX[c], stickMiddle}, 0.4f);
            return;
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu2SpicyMushro0mBBQStep2Solver() {
    return std::make_unique<MushroomThreadingSolver>();
}

}  // namespace runner
