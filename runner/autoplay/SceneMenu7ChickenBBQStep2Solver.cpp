#include "runner/autoplay/GrillSweep.h"
#include "runner/autoplay/Solver.h"
#include "scenes/recipes/7/SceneMenu7ChickenBBQStep2.h"

namespace runner {
namespace {

using Step = SceneMenu7ChickenBBQStep2;

// Brushes in rows over the grate until a side is done, taps each piece to turn it, and at
// the end drags the three grilled pieces onto the plate.
class ChickenGrillingSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        if (step->phase == Step::kBrushing) {
            if (step->brush->hasRunningAction()) return;
            input.drag(grateSweep(step->brush->position()), 5.0f);
        } else if (step->phase == Step::kTurning) {
            for (const engine::Sprite* s : step->rawSide) {
                if (s->tag() == Step::kDone || s->hasRunningAction()) continue;
                const engine::Rect box = s->boundingBox();
                input.tap({box.midX(), box.midY()});
                return;
            }
        } else if (step->phase == Step::kPlating) {
            if (step->plate->hasRunningAction()) return;
            for (const engine::Sprite* s : step->grilledSide) {
                if (s->tag() == Step::kDone || s->hasRunningAction()) continue;
                input.drag(s->position(), step->plate->position(), 0.5f);
                return;
            }
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu7ChickenBBQStep2Solver() {
    return std::make_unique<ChickenGrillingSolver>();
}

}  // namespace runner
