/*
 * Closes the settings panel with a single tap, waiting in steps of 0.1 seconds for as long as the
 * close button is still moving.
 */
#include <memory>

#include "engine/input/MenuItem.h"
#include "runner/autoplay/Solver.h"
#include "scenes/front/SceneSetting.h"

namespace runner {
namespace {

// Lets the panel drop in, then closes it.
class SettingSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* setting = dynamic_cast<SceneSetting*>(&layer);
        if (!setting || setting->frozen) return;
        if (setting->buttonClose->hasRunningAction()) {
            input.wait(0.1f);
            return;
        }
        const engine::Node& close = *setting->buttonClose;
        // The bounding box is in the parent's coordinates, so the parent converts its centre to
        // the world position a tap needs.
        input.tap(close.parent()->convertToWorldSpace(close.boundingBox().center()));
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneSettingSolver() { return std::make_unique<SettingSolver>(); }

}  // namespace runner
