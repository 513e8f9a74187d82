#include <array>

#include "runner/autoplay/Solver.h"
#include "scenes/recipes/1/SceneMenu1MixVegetableBBQStep1.h"

namespace runner {
namespace {

using Step = SceneMenu1MixVegetableBBQStep1;

// Threads the two skewers one place at a time, alternating between them, in an order of
// its own (not the one the shared state starts with, so a run shows the order carried
// through to the grill and the plate).
class VegetableThreadingSolver : public SceneSolver {
public:
    static constexpr std::array<int, 12> kOrder = {
        Step::kCorn,     Step::kPaprika, Step::kBroccoli, Step::kCucumber, Step::kCorn,     Step::kPotato,
        Step::kCucumber, Step::kCorn,    Step::kPotato,   Step::kCorn,     Step::kBroccoli, Step::kPaprika};

    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        // The skewer with fewer pieces goes next: left first on a tie.
        const int s = step->skewerCount[1] < step->skewerCount[0] ? 1 : 0;
        const int n = step->skewerCount[s];
        if (n >= Step::kPiecesPerSkewer) return;
        engine::Sprite* piece = step->pieceOnTable(kOrder[Step::kPiecesPerSkewer * s + n]);
        if (!piece) return;
        const engine::Rect box = piece->boundingBox();
        input.drag({box.midX(), box.midY()}, {step->stick[s]->positionX(), step->stick[s]->positionY() + 60},
                   0.5f);
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu1MixVegetableBBQStep1Solver() {
    return std::make_unique<VegetableThreadingSolver>();
}

}  // namespace runner
