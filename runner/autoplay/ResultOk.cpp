/*
 * Answers whether the OK button is showing and queues its single tap.
 */
#include "runner/autoplay/ResultOk.h"

#include "engine/input/MenuItem.h"
#include "scenes/kitchen/DishFinish.h"

namespace runner {

bool ResultOk::plan(const DishFinishScene& scene, InputPlan& input) {
    if (!scene.buttonOk->isVisible()) return false;
    if (!scene.buttonOk->hasRunningAction() && scene.goNext == 0 && !pressed_) {
        // Set before queuing, so later calls return true without a second tap.
        pressed_ = true;
        input.wait(1.0f);
        input.tap(scene.buttonOk->position());
    }
    return true;
}

}  // namespace runner
