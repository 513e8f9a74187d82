#include <vector>

#include "runner/autoplay/GrillSweep.h"
#include "runner/autoplay/Solver.h"
#include "scenes/recipes/1/SceneMenu1MixVegetableBBQStep2.h"

namespace runner {
namespace {

using Step = SceneMenu1MixVegetableBBQStep2;

// Brushes in rows over the grate until a pass is done, taps each skewer's pieces to turn
// it, and at the end drags both skewers onto the plate.
class VegetableGrillingSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        switch (step->phase) {
            case Step::kButterBrushing:
            case Step::kSauceBrushing:
                brush(*step, input);
                break;
            case Step::kTurning:
                for (int s = 0; s < 2; ++s) {
                    const engine::Sprite* st = step->stick[s];
                    if (st->tag() == Step::kTurned || st->hasRunningAction()) continue;
                    input.tap(middlePiece(*step, s));
                    return;
                }
                break;
            case Step::kPlating:
                if (step->plate->hasRunningAction()) return;
                for (int s = 0; s < 2; ++s) {
                    const engine::Sprite* st = step->stick[s];
                    if (st->tag() == Step::kOnPlate || st->hasRunningAction()) continue;
                    // Held by a piece: the stick follows the finger's offset from its centre.
                    const engine::Vec2 grip = middlePiece(*step, s);
                    const engine::Vec2 spot{step->plate->positionX() - 75 + 150.0f * static_cast<float>(s),
                                            step->plate->positionY()};
                    input.drag(grip, spot, 0.5f);
                    return;
                }
                break;
            default:
                break;
        }
    }

private:
    // A piece in the middle of skewer s, on screen.
    static engine::Vec2 middlePiece(const Step& step, int s) {
        const engine::Sprite* piece = step.rawPiece[s][2];
        return step.stick[s]->convertToWorldSpace(piece->position());
    }

    static void brush(Step& step, InputPlan& input) {
        engine::Sprite* brush = step.phase == Step::kSauceBrushing ? step.sauceBrush : step.butterBrush;
        if (brush->hasRunningAction()) return;
        input.drag(grateSweep(brush->position()), 5.0f);
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu1MixVegetableBBQStep2Solver() {
    return std::make_unique<VegetableGrillingSolver>();
}

}  // namespace runner
