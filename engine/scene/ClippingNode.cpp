/*
 * Records a masked group in the draw list: the stencil subtree goes between beginClip and
 * beginClipContent, the node and its children between beginClipContent and endClip. Since the
 * stencil is not among the children, the enter, exit, cleanup and stepping overrides forward to it
 * themselves, next to the base version.
 */
#include "engine/scene/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace engine {

std::shared_ptr<ClippingNode> ClippingNode::create() { return std::make_shared<ClippingNode>(); }

std::shared_ptr<ClippingNode> ClippingNode::create(std::shared_ptr<Node> stencil) {
    auto clip = create();
    clip->setStencil(std::move(stencil));
    return clip;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(std::shared_ptr<Node> stencil) {
    // A node that is its own stencil would make visit() recurse without end.
    if (stencil.get() == this) return;
    // The running state follows the swap: the old stencil leaves before it is released, and the
    // new one enters now only if this node already runs; otherwise onEnter() does it later.
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    stencil_ = std::move(stencil);
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::setAlphaThreshold(float threshold) {
    // Clamping cannot bring a NaN into range, so it becomes 0 first.
    alphaThreshold_ = std::isnan(threshold) ? 0.0f : std::clamp(threshold, 0.0f, 1.0f);
}

void ClippingNode::visit(DrawList& list, const AffineTransform& parentWorld, std::uint8_t parentOpacity) {
    if (!isVisible()) return;
    const bool masked = stencil_ && stencil_->isVisible();
    if (!masked) {
        if (inverted_) Node::visit(list, parentWorld, parentOpacity);
        return;
    }
    const AffineTransform world = parentWorld.after(nodeToParentTransform());
    const auto displayed = static_cast<std::uint8_t>(opacity() * parentOpacity / 255);
    const std::uint8_t passDown = cascadesOpacity() ? displayed : 255;

    list.beginClip(alphaThreshold_, inverted_);
    // The mask takes the stencil's own alpha, not the fading of what it clips.
    stencil_->visit(list, world, 255);
    list.beginClipContent();
    // Same order as Node::visit: negative z children, the node itself, then the rest, here all
    // inside the clip.
    visitChildren(list, world, passDown, true);
    draw(list, world, displayed);
    visitChildren(list, world, passDown, false);
    list.endClip();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (stencil_) stencil_->cleanup();
}

void ClippingNode::collectSteppable(std::vector<std::shared_ptr<Node>>& out) {
    if (!isRunning()) return;
    Node::collectSteppable(out);
    if (stencil_) stencil_->collectSteppable(out);
}

}  // namespace engine
