#include "runner/autoplay/Solver.h"
#include "scenes/recipes/9/SceneMenu9SpicyCornBBQStep1.h"

namespace runner {
namespace {

using Step = SceneMenu9SpicyCornBBQStep1;

// Brings a cob to the board, then tears each leaf off with a swipe down and outwards from
// the middle of the leaf.
class CornPeelingSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        if (step->stage == Step::kChoosing) {
            for (engine::Sprite* c : step->cob) {
                if (c->tag() == Step::kUsed || c->hasRunningAction()) continue;
                input.drag(c->position(), step->bareCob->position(), 0.5f);
                return;
            }
            return;
        }
        if (step->stage != Step::kPeeling || step->peelCount >= Step::kLeaves) return;
        const engine::Sprite* leaf = step->leaf[step->peelCount];
        if (!leaf->isVisible() || leaf->hasRunningAction()) return;
        const engine::Rect box = leaf->boundingBox();
        const engine::Vec2 from{box.midX(), box.midY()};
        const float side = step->peelCount % 2 == 0 ? -1.0f : 1.0f;
        input.drag(from, from + engine::Vec2{120 * side, -120}, 0.3f);
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu9SpicyCornBBQStep1Solver() {
    return std::make_unique<CornPeelingSolver>();
}

}  // namespace runner
