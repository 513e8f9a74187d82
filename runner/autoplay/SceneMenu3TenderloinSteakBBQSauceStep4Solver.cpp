#include "core/CustomVar.h"
#include "runner/autoplay/ResultOk.h"
#include "runner/autoplay/Solver.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep4.h"

namespace runner {
namespace {

using Plating = SceneMenu3TenderloinSteakBBQSauceStep4;

// Drags each piece of the dish onto the middle of the serving plate, lowest index first,
// then presses OK once the result panel has grown in and its voices have played.
class PlatingSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* scene = dynamic_cast<Plating*>(&layer);
        if (!scene) return;
        if (ok_.plan(*scene, input)) return;
        if (scene->frozen || scene->servingPlate->hasRunningAction()) return;
        const engine::Vec2 target = scene->servingPlate->position();
        const int dish = CustomVar::callerScene;
        if (Plating::hasMainPiece(dish)) {
            engine::Sprite* piece = scene->mainPiece;
            if (piece->tag() != Plating::kPlaced && !piece->hasRunningAction())
                input.drag(piece->position(), target, 0.4f);
            return;
        }
        const std::vector<engine::Sprite*> pieces = scene->group(dish);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            engine::Sprite* piece = pieces[i];
            if (piece->tag() == Plating::kPlaced) continue;
            if (piece->hasRunningAction()) return;
            // A skewer is held by its vegetables, not by the bare stick.
            const engine::Vec2 grip = dish == 1
                                          ? piece->convertToWorldSpace(scene->skewerPieces[i][2]->position())
                                          : piece->position();
            input.drag(grip, target, 0.4f);
            return;
        }
    }

private:
    ResultOk ok_;
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu3TenderloinSteakBBQSauceStep4Solver() {
    return std::make_unique<PlatingSolver>();
}

}  // namespace runner
