/*
 * Each call looks through the current phase's items in a fixed order and queues one drag to the
 * pot for the first that is ready, or none. Progress is read from the scene alone: positions,
 * tags, running actions and what already shows on the chicken.
 */
#include "runner/autoplay/Solver.h"
#include "scenes/recipes/7/SceneMenu7ChickenBBQStep1.h"

namespace runner {
namespace {

using Step = SceneMenu7ChickenBBQStep1;

// Drops every ingredient on the pot in turn, shakers first, then puts the lid on.
class ChickenSeasoningSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        const engine::Vec2 pot = step->potBack->position();
        // A thing on the table that can be taken now.
        const auto ready = [](const engine::Sprite* s) {
            return s->positionX() < 1136 && !s->hasRunningAction() && s->tag() != Step::kUsed;
        };
        // Returns void, so "return dropOnPot(x)" queues one drag and leaves plan at once.
        const auto dropOnPot = [&](const engine::Sprite* s) { input.drag(s->position(), pot, 0.4f); };
        if (step->phase == Step::kFirstSeasoning) {
            // Pepper already showing on the chicken rules the shaker out even while it passes
            // ready(), so the cloves get their turn.
            if (ready(step->pepper) && !step->pepperOnChicken->isVisible()) return dropOnPot(step->pepper);
            for (const engine::Sprite* c : step->clove)
                if (ready(c)) return dropOnPot(c);
        } else if (step->phase == Step::kSecondSeasoning) {
            if (ready(step->ginger)) return dropOnPot(step->ginger);
            // The first oregano sprite stands for the whole sprinkling here.
            if (ready(step->oreganoJar) && !step->oreganoOnChicken[0]->isVisible())
                return dropOnPot(step->oreganoJar);
            for (const engine::Sprite* l : step->lemon)
                if (ready(l)) return dropOnPot(l);
        } else if (step->phase == Step::kCovering && ready(step->lid)) {
            dropOnPot(step->lid);
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu7ChickenBBQStep1Solver() {
    return std::make_unique<ChickenSeasoningSolver>();
}

}  // namespace runner
