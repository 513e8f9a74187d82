/*
 * Builds the action sequence that carries an item over a rim and down behind the front half, and
 * deals out landing spots by hit count. The sequence is only returned; the caller runs it on the
 * item.
 */
#include "scenes/kitchen/ContainerDrop.h"

#include "engine/action/Actions.h"

namespace scenes {

void ContainerDrop::bringFrontOver(engine::Node& front) {
    const int z = front.localZOrder();
    front.setLocalZOrder(z + 1);
    front.setLocalZOrder(z);
}

engine::ActionPtr ContainerDrop::dropIn(engine::ActionPtr toRim, engine::Node* front, engine::Vec2 fall,
                                        float turnDegrees, std::vector<engine::ActionPtr> landed) {
    using namespace engine;
    std::vector<ActionPtr> steps;
    steps.push_back(std::move(toRim));
    if (front) steps.push_back(call([front] { bringFrontOver(*front); }));
    if (turnDegrees != 0)
        steps.push_back(spawn(rotateBy(kFallSeconds, turnDegrees), moveBy(kFallSeconds, fall)));
    else
        steps.push_back(moveBy(kFallSeconds, fall));
    for (auto& a : landed)
        steps.push_back(std::move(a));
    return sequence(std::move(steps));
}

engine::ActionPtr ContainerDrop::dropOnto(engine::Vec2 spot, float lift, float fall, engine::Node* front,
                                          float turnDegrees, std::vector<engine::ActionPtr> landed) {
    // The item ends at spot + lift - fall: for spot {300, 200}, lift 100 and fall 80 it rises to y
    // 300 and rests at y 220.
    return dropIn(engine::moveTo(kOverSeconds, spot + engine::Vec2{0, lift}), front, {0, -fall}, turnDegrees,
                  std::move(landed));
}

engine::Vec2 DropOrder::next() {
    if (spots_.empty()) return {};
    // With two spots, successive calls give spots 0, 1, 1: the count stops at 2.
    if (!full()) ++count_;
    return spots_[count_ - 1];
}

}  // namespace scenes
