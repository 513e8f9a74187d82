/*
 * Builds the two hint nodes, hands them to a parent and runs their looping animations through raw
 * pointers. Each driving method checks both pointers for null, so a hint may lack either node.
 * start() and stop() clear a node's running actions before changing it, while pauseFor() leaves
 * the loops alone.
 */
#include "scenes/kitchen/TurnHint.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/action/ProgressActions.h"

namespace scenes {

std::shared_ptr<engine::ProgressBar> TurnHint::makeRing(engine::Vec2 at) {
    auto ring = engine::ProgressBar::create(engine::Sprite::create(kRingImage));
    ring->setType(engine::ProgressBar::Type::Radial);
    ring->setPercentage(0);
    ring->setPosition(at);
    return ring;
}

std::shared_ptr<engine::Sprite> TurnHint::makeArrow(engine::Vec2 at) {
    auto arrow = engine::Sprite::create(kArrowImage);
    arrow->setPosition(at);
    arrow->setVisible(false);
    return arrow;
}

TurnHint TurnHint::addTo(engine::Node& parent, engine::Vec2 at, int z) {
    TurnHint hint;
    hint.ring = parent.addChild(makeRing(at), z);
    hint.arrow = parent.addChild(makeArrow(at), z);
    return hint;
}

void TurnHint::start(const char* cue) const {
    using namespace engine;
    if (cue) GlobalVar::playEffect(cue);
    if (ring) {
        // Without this a second start() would stack another endless loop on the first.
        ring->stopAllActions();
        ring->setPercentage(0);
        ring->setVisible(true);
        // The zero-length step empties the ring at 100 so the next lap begins at 0.
        ring->runAction(repeatForever(sequence(progressFromTo(1.0f, 0, 100), progressTo(0.0f, 0))));
    }
    if (arrow) {
        arrow->stopAllActions();
        arrow->setRotation(0);
        arrow->setVisible(true);
        arrow->runAction(repeatForever(rotateBy(1.0f, 360)));
    }
}

void TurnHint::stop() const {
    for (engine::Node* n : {static_cast<engine::Node*>(ring), static_cast<engine::Node*>(arrow)}) {
        if (!n) continue;
        n->stopAllActions();
        n->setVisible(false);
    }
}

void TurnHint::pauseFor(float seconds) const {
    using namespace engine;
    for (engine::Node* n : {static_cast<engine::Node*>(ring), static_cast<engine::Node*>(arrow)}) {
        if (!n) continue;
        n->setVisible(false);
        // Runs beside the loop as a separate action; a stop() during the wait cancels it too, so
        // the node stays hidden.
        n->runAction(sequence(delay(seconds), show()));
    }
}

}  // namespace scenes
