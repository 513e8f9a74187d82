/*
 * Turns elapsed time into a frame index and shows that frame on a sprite. Starting saves the
 * sprite's texture and rectangle, updates touch the sprite only when the index changes, and the
 * saved look returns at the end or on an early stop if the animation asks for it.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/scene/Sprite.h"

namespace engine {

Animate::Animate(Animation animation)
    : IntervalAction(animation.duration()), animation_(std::move(animation)) {}

void Animate::start(Node* target) {
    IntervalAction::start(target);
    // No frame has index -1, so the first update always sets one, also when the action is run
    // again.
    shown_ = -1;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        originalTexture_ = sprite->texture();
        originalRect_ = sprite->textureRect();
    }
}

void Animate::update(float progress) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_.texture || animation_.frames.empty()) return;
    if (progress >= 1.0f && animation_.restoreOriginalFrame) {
        restore();
        return;
    }
    const int count = static_cast<int>(animation_.frames.size());
    const int total = count * std::max(animation_.loops, 1);
    // The same tolerance as the action's end, so that a frame due at a whole number of
    // steps shows in that step.
    const float t = progress * duration_ + kTimeEpsilon;
    // Without a positive delay there is nothing to divide by, and the last frame shows at once.
    int index =
        animation_.delayPerFrame > 0 ? static_cast<int>(std::floor(t / animation_.delayPerFrame)) : total - 1;
    // With 4 frames of 0.1 s and 2 loops, 0.55 s gives 5 and so frame 1. The end gives 8, which
    // the clamp makes 7, frame 3; unclamped it would wrap to frame 0.
    index = std::clamp(index, 0, total - 1) % count;
    if (index == shown_) return;
    shown_ = index;
    if (sprite->texture() != animation_.texture) sprite->setTexture(animation_.texture);
    sprite->setTextureRect(animation_.frames[static_cast<std::size_t>(index)]);
}

void Animate::stop() {
    // restore() needs target_, so it runs before the base class's stop.
    if (!isFinished() && animation_.restoreOriginalFrame) restore();
    IntervalAction::stop();
}

void Animate::restore() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    sprite->setTexture(originalTexture_);
    if (originalTexture_) sprite->setTextureRect(originalRect_);
    shown_ = -1;
}

ActionPtr animate(Animation animation) { return std::make_shared<Animate>(std::move(animation)); }

}  // namespace engine
