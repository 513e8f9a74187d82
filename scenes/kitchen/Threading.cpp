/*
 * Swaps a piece that flies to an entry point for a slot sprite that slides on to its rest, while a
 * matching hole moves through the clip's stencil.
 */
#include "scenes/kitchen/Threading.h"

#include "engine/action/Actions.h"

namespace scenes {

std::shared_ptr<engine::ClippingNode> Threading::makeClip() {
    auto clip = engine::ClippingNode::create(engine::Node::create());
    // Inverted, so the clip's content is hidden where the stencil draws.
    clip->setInverted(true);
    clip->setAlphaThreshold(kAlphaThreshold);
    clip->setPosition(0, 0);
    return clip;
}

engine::Sprite* Threading::thread(const Piece& p) const {
    using namespace engine;
    if (!p.piece || !p.slot) return nullptr;

    p.piece->setTag(kThreaded);
    p.piece->runAction(sequence(moveTo(kFlightSeconds, p.entry), hide()));

    // Only y is aligned with the entry; the slide starts from the slot's own x.
    p.slot->setPositionY(p.entry.y);
    std::vector<ActionPtr> slide{delay(kFlightSeconds), show(), moveTo(p.slideSeconds, p.rest)};
    if (p.landed) slide.push_back(call(p.landed));
    p.slot->runAction(sequence(std::move(slide)));

    Node* stencil = clip_ ? clip_->stencil() : nullptr;
    // The piece and slot are already animated by now; null from here means only that no hole was
    // made.
    if (!p.hole || !stencil || !holeSource_) return nullptr;
    auto hole = Sprite::createFrom(*holeSource_);
    hole->setScale(kHoleScale);
    hole->setPosition(p.slot->positionX(), p.entry.y - p.holeDrop);
    hole->setVisible(false);
    Sprite* h = stencil->addChild(std::move(hole));
    h->runAction(
        sequence(delay(kFlightSeconds), show(), moveTo(p.slideSeconds, {p.rest.x, p.rest.y - p.holeDrop})));
    // Runs beside the slide and removes the hole kHoleLeavesEarly before it ends, so the returned
    // pointer must not be used after that.
    h->runAction(sequence(delay(kFlightSeconds + p.slideSeconds - kHoleLeavesEarly), removeSelf()));
    return h;
}

}  // namespace scenes
