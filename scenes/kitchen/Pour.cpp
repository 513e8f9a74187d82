#include "scenes/kitchen/Pour.h"

#include "engine/action/Actions.h"
#include "scenes/frame/CookingStepScene.h"

namespace scenes {

engine::ActionPtr pourTimeline(const Pour& pour) {
    using namespace engine;
    std::vector<ActionPtr> steps;
    auto callIf = [&steps](const std::function<void()>& fn) {
        if (fn) steps.push_back(call(fn));
    };
    steps.push_back(moveTo(Pour::kCarrySeconds, pour.over));
    steps.push_back(rotateBy(Pour::kTipSeconds, pour.tilt));
    callIf(pour.onTipped);
    // Sweeps replace the hold, as pouringSeconds assumes: three sweeps pour for 1.5 s whatever
    // hold says.
    if (pour.sweeps.empty()) {
        steps.push_back(delay(pour.hold));
    } else {
        for (Vec2 d : pour.sweeps)
            steps.push_back(moveBy(Pour::kSweepSeconds, d));
    }
    callIf(pour.onDone);
    steps.push_back(rotateBy(Pour::kTipSeconds, -pour.tilt));
    // An absolute move, so the sweeps need not add up to zero.
    steps.push_back(moveTo(Pour::kCarrySeconds, pour.home));
    callIf(pour.onHome);
    steps.push_back(moveBy(pour.awaySeconds, pour.away));
    callIf(pour.onGone);
    return sequence(std::move(steps));
}

void runPourStream(engine::Node& stream, const PourStream& how) {
    using namespace engine;
    // Re-setting the z-order puts the node last among its new z: in front of its siblings.
    if (!how.inPlace)
        stream.setLocalZOrder(how.aboveItems ? CookingStepScene::kHeldZ : CookingStepScene::kItemsZ);
    stream.runAction(sequence(delay(how.after), show(), delay(how.shown), hide()));
}

void growPanLayer(engine::Node& layer, float toScale, float seconds, bool toFront, float after) {
    using namespace engine;
    if (toFront) layer.setLocalZOrder(CookingStepScene::kItemsZ);
    layer.runAction(sequence(delay(after), scaleTo(seconds, toScale)));
}

}  // namespace scenes
