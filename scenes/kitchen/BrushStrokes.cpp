#include "scenes/kitchen/BrushStrokes.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace scenes {

namespace {

// The stencil covers the screen (its space is the scene's), one texel a design unit.
engine::Size screenSize() {
    const engine::Director* director = engine::Director::current();
    return director ? director->visibleSize() : engine::Size{1136, 640};
}

// Anything the dab draws visibly counts; the soft edge of a dab does not.
constexpr float kCountsFrom = 0.05f;

}  // namespace

BrushStrokes::BrushStrokes()
    // Only the mask's alpha counts: a 16-bit target holds it in half the memory.
    : clip_(engine::ClippingNode::create()),
      strokes_(engine::PaintLayer::create(screenSize(), 1.0f, engine::PixelFormat::Rgba4444)) {
    clip_->setStencil(strokes_);
    clip_->setAlphaThreshold(kCountsFrom);
    strokes_->setPaintThreshold(kCountsFrom);
    clip_->setInverted(false);
    clip_->setPosition(0, 0);
}

void BrushStrokes::dab(const engine::TexturePtr& texture, engine::Vec2 at, float scale) {
    auto sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(at);
    sprite->setScale(scale);
    strokes_->addChild(std::move(sprite));
}

void BrushStrokes::showWhole() {
    // Inverted with a hidden stencil means no mask at all.
    clip_->setInverted(true);
    strokes_->setVisible(false);
}

void BrushStrokes::reset() {
    clipAgain();
    clearDabs();
}

void BrushStrokes::clearDabs() { strokes_->removeAllChildren(); }

void BrushStrokes::clipAgain() {
    clip_->setInverted(false);
    strokes_->setVisible(true);
}

}  // namespace scenes
