#include <vector>

#include "runner/autoplay/Solver.h"
#include "scenes/recipes/8/SceneMenu8GardenBBQStep2.h"

namespace runner {
namespace {

using Step = SceneMenu8GardenBBQStep2;

// Lays each piece on a free spot of its group, brushes the grate row by row, taps every
// piece to turn it, and carries each group to the plate.
class GardenGrillingSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* step = dynamic_cast<Step*>(&layer);
        if (!step || step->frozen || step->goNext == 1) return;
        switch (step->phase) {
            case Step::kPlacing:
                // This phase covers two jobs: pieces are laid until a side has been brushed, and
                // after that they are turned.
                if (step->brushedSides == 0)
                    lay(*step, input);
                else
                    turn(*step, input);
                return;
            case Step::kBrushing:
                brush(*step, input);
                return;
            case Step::kPlating:
                plate(*step, input);
                return;
            default:
                return;
        }
    }

private:
    static void lay(Step& step, InputPlan& input) {
        for (std::size_t g = 0; g < Step::kGroups; ++g) {
            const auto& group = step.pieces[g];
            const Step::Piece* free = nullptr;
            for (const auto& p : group)
                if (p.spot->tag() != Step::kLaid) {
                    free = &p;
                    break;
                }
            if (!free) continue;
            for (const auto& p : group) {
                const engine::Sprite* raw = p.raw;
                if (raw->tag() == Step::kLaid || raw->hasRunningAction() || raw->positionX() > 1100) continue;
                input.drag(raw->position(), free->spot->position(), 0.3f);
                return;
            }
        }
    }

    static void turn(Step& step, InputPlan& input) {
        for (const auto& group : step.pieces)
            for (const auto& p : group) {
                if (p.raw->tag() != Step::kLaid || p.raw->hasRunningAction()) continue;
                // The tap goes to the spot, while the tag and the running action are read from the
                // raw piece.
                input.tap(p.spot->position());
                return;
            }
    }

    static void brush(Step& step, InputPlan& input) {
        if (step.brush->hasRunningAction()) return;
        // Rows 35 apart along the grid: each row marks the row above it, point by point.
        std::vector<engine::Vec2> path{step.brush->position()};
        bool rightwards = true;
        // Gives eight rows, y = 127, 162 and so on up to 372, which is included because 127 + 7 *
        // 35 = 372. The direction flips after each row, so the first runs from x 100 to 640, the
        // next from 640 to 100, and the step between them is a short climb at the same edge.
        for (float y = 127; y <= 372; y += 35) {
            path.push_back({rightwards ? 100.0f : 640.0f, y});
            path.push_back({rightwards ? 640.0f : 100.0f, y});
            rightwards = !rightwards;
        }
        input.drag(path, 6.0f);
    }

    static void plate(Step& step, InputPlan& input) {
        if (step.plate->hasRunningAction()) return;
        for (std::size_t g = 0; g < Step::kGroups; ++g) {
            if (step.mix[g]->tag() == Step::kOnPlate) continue;
            for (const auto& p : step.pieces[g]) {
                if (!p.grilled->isVisible() || p.grilled->hasRunningAction()) continue;
                input.drag(p.grilled->position(), step.plate->position(), 0.4f);
                return;
            }
        }
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenu8GardenBBQStep2Solver() {
    return std::make_unique<GardenGrillingSolver>();
}

}  // namespace runner
