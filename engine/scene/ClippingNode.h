#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

// Draws its children only where its stencil drew pixels with alpha above the threshold
// (inverted: only where it did not). The stencil is any subtree, drawn into the mask and
// never on screen; it sits in the clipping node's space and runs its actions with it, but
// it is not one of the children (nor does it have a parent: its own space conversions leave
// out the clipping node's transform). Clipping nodes nest: an inner one clips by both masks.
class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create();
    static std::shared_ptr<ClippingNode> create(std::shared_ptr<Node> stencil);
    ClippingNode() = default;
    ~ClippingNode() override;

    Node* stencil() const { return stencil_.get(); }
    void setStencil(std::shared_ptr<Node> stencil);

    // 0 to 1, in the stencil's alpha; a pixel counts where its alpha is above it. Default 0:
    // whatever the stencil draws visibly counts.
    float alphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold);
    bool isInverted() const { return inverted_; }
    void setInverted(bool on) { inverted_ = on; }

    // With no stencil or a hidden one there is no mask: inverted draws the children whole,
    // not inverted draws nothing.
    void visit(DrawList& list, const AffineTransform& parentWorld, std::uint8_t parentOpacity) override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void collectSteppable(std::vector<std::shared_ptr<Node>>& out) override;

private:
    std::shared_ptr<Node> stencil_;
    float alphaThreshold_ = 0.0f;
    bool inverted_ = false;
};

}  // namespace engine
