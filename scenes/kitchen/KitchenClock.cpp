/*
 * Builds the clock's sprites and runs its timing in two independent parts. The countdown is one
 * action sequence that calls back into the step at fixed moments, while sliding, ticking and
 * turning happen only when those callbacks ask for them. Parking must come before sliding in,
 * because the way back is the distance remembered in `parked`.
 */
#include "scenes/kitchen/KitchenClock.h"

#include "core/CustomVar.h"
#include "engine/action/Actions.h"
#include "engine/action/ProgressActions.h"
#include "scenes/frame/CookingStepScene.h"

namespace scenes {

namespace {}  // namespace

KitchenClock::Parts KitchenClock::make(Look look, engine::Vec2 face, engine::Vec2 dial,
                                       std::optional<engine::Vec2> numbers, engine::Node* lid) {
    const bool onLid = look == Look::OnLid;
    Parts parts;
    parts.face = engine::Sprite::createAt(onLid ? "gfx/JamLingkaran1.png" : "gfx/Jam.png", face);
    parts.ring = engine::ProgressBar::create(
        engine::Sprite::create(onLid ? "gfx/JamLingkaran2.png" : "gfx/JamLingkaran2B.png"));
    parts.ring->setType(engine::ProgressBar::Type::Radial);
    parts.ring->setPercentage(0);
    parts.ring->setPosition(dial);
    parts.numbers =
        engine::Sprite::createAt(onLid ? "gfx/JamAngka.png" : "gfx/JamAngkaB.png", numbers.value_or(dial));
    // The hand turns about its foot, at the dial's centre.
    parts.hand = engine::Sprite::createAt("gfx/JamJarum.png", dial);
    parts.hand->setAnchorPoint({0.5f, 0.0f});
    if (onLid) {
        if (lid) CustomVar::addChildToParent(lid, parts.face.get());
        CustomVar::addChildToParent(parts.numbers.get(), parts.hand.get());
    }
    return parts;
}

engine::ActionPtr KitchenClock::countdown(float leadIn, Calls calls) {
    using namespace engine;
    // Calling an empty std::function throws, so each callback is wrapped and a step may leave out
    // those it has no use for.
    auto invoke = [](std::function<void()> fn) {
        return call([fn = std::move(fn)] {
            if (fn) fn();
        });
    };
    // With a leadIn of 1.5 s, bringIn runs at 0, start at 1.5, stop and then bell at 6.5, and
    // close at 7.5 s.
    return sequence(invoke(std::move(calls.bringIn)), delay(leadIn), invoke(std::move(calls.start)),
                    delay(kSeconds), invoke(std::move(calls.stop)), invoke(std::move(calls.bell)),
                    delay(kBellToClose), invoke(std::move(calls.close)));
}

void KitchenClock::park(float distance) {
    // Only the latest distance is kept while positions add up, so park once for each slideIn.
    parked = distance;
    for (engine::Node* n : slides)
        if (n) n->setPositionX(n->positionX() + distance);
}

void KitchenClock::slideIn(float wait, std::function<void()> landed) const {
    using namespace engine;
    bool first = true;
    for (engine::Node* n : slides) {
        if (!n) continue;
        std::vector<ActionPtr> steps;
        if (wait > 0) steps.push_back(delay(wait));
        steps.push_back(moveBy(kSlideSeconds, {-parked, 0}));
        // Only the first non-null node carries `landed`, so it runs once however many nodes slide;
        // the order of `slides` decides which one.
        if (first && landed) steps.push_back(call(landed));
        first = false;
        n->runAction(sequence(std::move(steps)));
    }
}

void KitchenClock::start(CookingStepScene& step) const {
    // stop() ends only the sound and leaves `frozen` set, so a step that wants touches afterwards
    // has to clear it itself.
    if (freezes) step.frozen = true;
    step.startLoopSound(kTickingSound);
    if (ring && hand) run(*ring, *hand);
}

void KitchenClock::stop(CookingStepScene& step) { step.stopLoopSound(); }

void KitchenClock::run(engine::ProgressBar& ring, engine::Node& hand) {
    ring.runAction(engine::progressFromTo(kSeconds, 0, 100));
    hand.runAction(engine::rotateBy(kSeconds, 360));
}

}  // namespace scenes
