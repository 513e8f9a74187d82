#include "scenes/kitchen/Brushing.h"

#include "engine/action/Actions.h"
#include "scenes/frame/CookingStepScene.h"

namespace scenes {

namespace {

constexpr float kHomeSeconds = 0.5f;
constexpr float kLeaveDelay = 0.5f, kLeaveSeconds = 1.0f, kLeaveBy = 700.0f;

}  // namespace

Brushing::Brushing(CookingStepScene& step, BrushingSetup setup)
    : step_(step), setup_(std::move(setup)), dabScale_(setup_.dabScale) {}

void Brushing::setBrush(engine::Node* brush, engine::Node* bowl) {
    brush_ = brush;
    bowl_ = bowl;
    passes_ = 0;
    drag_.setItems({brush});
}

void Brushing::setDab(engine::TexturePtr texture, float scale) {
    dabTexture_ = std::move(texture);
    dabScale_ = scale;
}

bool Brushing::pickUp(engine::Vec2 touch) { return drag_.pickUp(touch).has_value(); }

bool Brushing::touchesMovingBrush(engine::Vec2 touch) const {
    return brush_ && brush_->hasRunningAction() && Drag::worldBox(*brush_).containsPoint(touch);
}

bool Brushing::brushTo(engine::Vec2 touch) {
    if (!holding()) return false;
    drag_.follow(touch);
    if (!target_ || !Drag::lands(*brush_, *target_)) return false;
    // The brush can be back in hand before the step has set up the next pass (the dialog can
    // thaw the turn in between): the next pass still counts from nothing.
    if (!passOpen_) clearMarks();
    step_.startLoopSound(setup_.loopSound);
    // With the default offset a touch at (500, 300) dabs at (450, 225).
    if (dabTexture_) strokes_.dab(dabTexture_, touch - setup_.dabOffset, dabScale_);
    grid_.markNear(touch);
    if (grid_.markedCount() < setup_.marksPerPass) return false;
    endPass();
    return true;
}

void Brushing::endPass() {
    using namespace engine;
    ++passes_;
    passOpen_ = false;
    step_.stopLoopSound();
    // Let go before the glide starts, so further finger moves cannot pull the brush off it.
    drag_.release();
    strokes_.showWhole();
    // Runs before the glide is made, so a homeAfterPass set in the callback already applies to it.
    if (onPassDone) onPassDone(passes_);
    brush_->runAction(moveTo(kHomeSeconds, setup_.homeAfterPass.value_or(drag_.dragStart())));
    if (passes_ == setup_.passesPerBrush) {
        // The delay equals the glide time: the brush gets home first, then leaves together with
        // the bowl.
        brush_->runAction(sequence(delay(kLeaveDelay), moveBy(kLeaveSeconds, {kLeaveBy, 0})));
        if (bowl_) bowl_->runAction(sequence(delay(kLeaveDelay), moveBy(kLeaveSeconds, {kLeaveBy, 0})));
    }
}

void Brushing::release() {
    step_.stopLoopSound();
    if (drag_.release()) brush_->setPosition(drag_.dragStart());
}

void Brushing::bringIn(float distance, float seconds) const {
    for (engine::Node* n : {brush_, bowl_}) {
        if (!n) continue;
        n->setPositionX(n->positionX() + distance);
        n->runAction(engine::moveBy(seconds, {-distance, 0}));
    }
}

void Brushing::reset() {
    strokes_.reset();
    grid_.clear();
    passOpen_ = true;
}

void Brushing::clearMarks() {
    strokes_.clearDabs();
    grid_.clear();
    passOpen_ = true;
}

}  // namespace scenes
