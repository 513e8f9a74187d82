#include "scenes/kitchen/PanStir.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "scenes/frame/CookingStepScene.h"

namespace scenes {

bool PanStir::inBox(engine::Vec2 p) const {
    const auto oy = static_cast<float>(offsetY);
    return p.x > 300 && p.x < 650 && p.y > 150 + oy && p.y < 375 + oy;
}

void PanStir::slideToCentre(const std::vector<engine::Node*>& movers, const PanItems& panItems,
                            std::function<void()> onReady) const {
    using namespace engine;
    if (movers.empty()) return;
    const Vec2 d = centre() - movers.front()->position();
    for (Node* n : movers)
        n->runAction(moveBy(kSlideSeconds, d));
    for (const auto& item : panItems)
        item->runAction(moveBy(kSlideSeconds, d));
    spatula->setLocalZOrder(CookingStepScene::kHeldZ);
    std::vector<ActionPtr> steps{delay(kSlideSeconds), moveBy(kSlideSeconds, {-kSpatulaIn, 0})};
    if (onReady) steps.push_back(call(std::move(onReady)));
    spatula->runAction(sequence(std::move(steps)));
}

bool PanStir::grab(engine::Vec2 touch) const {
    if (!spatula->boundingBox().containsPoint(touch) || spatula->hasRunningAction()) return false;
    spatula->setLocalZOrder(CookingStepScene::kHeldZ);
    if (finished) {
        finished->setVisible(true);
        finished->setScale(grabScale);
    }
    for (engine::Node* n : shownOnGrab)
        n->setVisible(true);
    return true;
}

PanStir::Move PanStir::stir(engine::Vec2 touch, std::uint8_t& stirAlpha, const PanItems& panItems,
                            std::function<void()> onGone) const {
    using namespace engine;
    if (!inBox(touch)) return Move::Ignored;
    spatula->setPosition(touch + Vec2{0, -kSpatulaBelowTouch});
    // The counter is unsigned 8-bit, so going below 0 would wrap to 255 and make everything opaque
    // again.
    if (stirAlpha > 0) --stirAlpha;
    for (const auto& item : panItems) {
        item->setOpacity(stirAlpha);
        // Small pieces would shrink past nothing and come back mirrored.
        item->setScale(std::max(0.0f, item->scale() - kScaleLossPerMove));
    }
    for (Node* n : fading)
        n->setOpacity(stirAlpha);
    if (growing) growing->setScale(growing->scale() + growth);
    // Everything below is the ending and runs on each call made with the counter at or under
    // kDoneAt.
    if (stirAlpha > kDoneAt) return Move::Stirred;

    for (Node* n : clearedAtEnd)
        n->setOpacity(0);
    spatula->setTag(100);
    if (finished) finished->setScale(1.0f);
    for (const auto& item : panItems)
        item->setVisible(false);
    std::vector<ActionPtr> steps{moveBy(1.0f, {0, -640})};
    if (onGone) steps.push_back(call(std::move(onGone)));
    spatula->runAction(sequence(std::move(steps)));
    return Move::Done;
}

}  // namespace scenes
