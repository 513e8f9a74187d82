#include "scenes/kitchen/BrushStrokes.h"

#include "engine/scene/Sprite.h"

namespace scenes {

BrushStrokes::BrushStrokes() : clip_(engine::ClippingNode::create()), strokes_(engine::Node::create()) {
    clip_->setStencil(strokes_);
    // Anything the dab draws visibly counts; the soft edge of a dab does not.
    clip_->setAlphaThreshold(0.05f);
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
