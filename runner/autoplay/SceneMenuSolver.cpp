#include <memory>

#include "core/GlobalVar.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "runner/autoplay/Solver.h"
#include "scenes/front/SceneMenu.h"

namespace runner {
namespace {

engine::Vec2 centreOnScreen(const engine::Node& node) {
    const engine::Vec2 local = node.boundingBox().center();
    const engine::Node* parent = node.parent();
    return parent ? parent->convertToWorldSpace(local) : local;
}

// Goes to the settings on the first visit of the menu in a run, to play on every later
// one; the interstitial counter is the number of times a menu has opened.
class MenuSolver : public SceneSolver {
public:
    void plan(engine::Node& layer, InputPlan& input) override {
        auto* menu = dynamic_cast<SceneMenu*>(&layer);
        if (!menu) return;
        if (menu->overlay->isVisible()) {
            // The exit panel: stay in the game once it has come down.
            if (!menu->buttonNo->hasRunningAction()) input.tap(centreOnScreen(*menu->buttonNo));
            return;
        }
        if (menu->frozen) return;
        engine::MenuItem* target = GlobalVar::interstitialCounter == 1
                                       ? static_cast<engine::MenuItem*>(menu->buttonSetting)
                                       : static_cast<engine::MenuItem*>(menu->buttonPlay);
        // Buttons grow in at the opening; tap once they are full size.
        if (target->scale() < 1.0f || target->scaleY() < 1.0f) {
            input.wait(0.1f);
            return;
        }
        input.tap(centreOnScreen(*target));
    }
};

}  // namespace

std::unique_ptr<SceneSolver> makeSceneMenuSolver() { return std::make_unique<MenuSolver>(); }

}  // namespace runner
