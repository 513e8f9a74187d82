/*
 * Plays the grill-brushing steps for the bot. Each call to plan looks at the step's stage and adds
 * at most one gesture: a sweep of the brush, a tap on a piece or a drag to the plate. The solver
 * keeps no state of its own; tags and running actions on the step's sprites tell it what is
 * finished or still moving, so the next call carries on from there.
 */
#include "runner/autoplay/GrillSweep.h"
#include "runner/autoplay/Solver.h"
#include "scenes/kitchen/GrillBrushingStep.h"

namespace runner {
namespace {

using scenes::GrillBrushingStep;

// Brushes in rows over the food until a pass is done, taps each piece to turn it, and at
// the end drags both onto the plate. Serves every grill-brushing step.
class GrillBrushingSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<GrillBrushingStep*>(&layer);
        // The cast gives null for a layer of another type, which then gets no input.
        if (!step || step->frozen || step->goNext == 1) return;
        switch (step->stage) {
            case GrillBrushingStep::kButterBrushing:
            case GrillBrushingStep::kSauceBrushing:
                brush(*step, input);
                break;
            case GrillBrushingStep::kTurning:
                for (int c = 0; c < 2; ++c) {
                    const engine::Sprite* s = step->sideA[c];
                    // A piece that is finished or still moving is passed over, so the other can be
                    // tapped meanwhile.
                    if (s->tag() == GrillBrushingStep::kDone || s->hasRunningAction()) continue;
                    const engine::Rect box = s->boundingBox();
                    input.tap({box.midX(), box.midY()});
                    return;
                }
                break;
            case GrillBrushingStep::kPlating:
                if (step->plate->hasRunningAction()) return;
                for (int c = 0; c < 2; ++c) {
                    const engine::Sprite* s = step->sideB[c];
                    if (s->tag() == GrillBrushingStep::kDone || s->hasRunningAction()) continue;
                    // The pieces land 75 to either side of the plate's centre: at x 300, they go
                    // to 225 and 375.
                    const engine::Vec2 spot{step->plate->positionX() - 75 + 150.0f * static_cast<float>(c),
                                            step->plate->positionY()};
                    input.drag(s->position(), spot, 0.5f);
                    return;
                }
                break;
            default:
                break;
        }
    }

private:
    static void brush(GrillBrushingStep& step, InputPlan& input) {
        engine::Sprite* brush =
            step.stage == GrillBrushingStep::kSauceBrushing ? step.sauceBrush : step.butterBrush;
        if (brush->hasRunningAction()) return;
        input.drag(grateSweep(brush->position()), 5.0f);
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeGrillBrushingStepSolver() { return std::make_unique<GrillBrushingSolver>(); }

}  // namespace runner
