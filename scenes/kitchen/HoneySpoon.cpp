/*
 * Builds the whole honey pour up front and returns at once, leaving the spoon, the pot and the
 * drops to run side by side. No timeline waits for another; they line up only through their
 * durations. The spoon sets off at 0.5 + 1 + 0.5 = 2 s, exactly the pot's wait, so changing one
 * constant shifts that match.
 */
#include "scenes/kitchen/HoneySpoon.h"

#include "engine/action/Actions.h"

namespace scenes {

void pourHoney(engine::Node& scene, engine::Node& spoon, engine::Node& pot, const engine::Sprite& dropImage,
               const HoneySpoon& honey) {
    using namespace engine;
    std::vector<ActionPtr> steps;
    steps.push_back(moveTo(HoneySpoon::kCarrySeconds, honey.over));
    if (honey.sound && !honey.soundPerDrop) steps.push_back(call(honey.sound));
    steps.push_back(delay(HoneySpoon::kHoldSeconds));
    steps.push_back(moveTo(HoneySpoon::kCarrySeconds, honey.home));
    if (honey.onHome) steps.push_back(call(honey.onHome));
    steps.push_back(moveBy(honey.awaySeconds, honey.away));
    spoon.runAction(sequence(std::move(steps)));
    pot.runAction(sequence(delay(HoneySpoon::kPotWait), moveBy(honey.awaySeconds, honey.away)));

    for (int i = 0; i < HoneySpoon::kDrops; ++i) {
        auto drop = Sprite::createFrom(dropImage);
        drop->setPosition(honey.dropFrom);
        drop->setVisible(false);
        std::vector<ActionPtr> fall;
        fall.push_back(hide());
        fall.push_back(delay(HoneySpoon::kDropWait));
        fall.push_back(show());
        // All drops start at 0.5 s and fall equally far, so the growing duration alone spreads
        // their landings: 1.0, 1.2 and 1.4 s.
        fall.push_back(moveBy(0.5f + 0.2f * static_cast<float>(i), {0, -HoneySpoon::kDropFall}));
        if (honey.sound && honey.soundPerDrop) fall.push_back(call(honey.sound));
        fall.push_back(removeSelf());
        drop->runAction(sequence(std::move(fall)));
        scene.addChild(std::move(drop));
    }
}

}  // namespace scenes
