#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A layer whose children are painted into a render target kept across frames, each once, and
// which draws as that one texture: a frame costs the same at the thousandth child as at the
// first. A child is painted in the first frame drawn after it arrives, as it is then; later
// changes to a painted child do not show. Children arrive on top (in order of arrival); one
// removed, or one put below the painted ones, paints them all again, as does a renderer that
// does not hold the painting (a lost context, a new renderer).
// The target covers the content rectangle, (0, 0) to its size, at `pixelsPerUnit`, in `format`
// (RGBA8888, or RGBA4444 where the GPU can draw into it: half the memory, for a mask whose alpha
// is all that counts).
class PaintLayer : public Node {
public:
    static std::shared_ptr<PaintLayer> create(Size size, float pixelsPerUnit = 1.0f,
                                              PixelFormat format = PixelFormat::Rgba8888);
    PaintLayer(Size size, float pixelsPerUnit, PixelFormat format);

    // Fragments of the children with alpha at or under this (0 to 1) are not painted, so that
    // the painting's alpha is above it exactly where some child's was.
    void setPaintThreshold(float threshold);
    float paintThreshold() const { return threshold_; }
    const TexturePtr& target() const { return target_; }
    // The part of the content rectangle that painted children cover (empty with none).
    Rect paintedBounds() const { return bounds_; }

    // The content size is fixed by the target.
    void setContentSize(Size) override {}
    void visit(DrawList& list, const AffineTransform& parentWorld, std::uint8_t parentOpacity) override;

private:
    TexturePtr target_;
    float threshold_ = 0.0f;
    // What the target is asked to hold: the children painted so far (weakly, to tell them
    // again), under a generation that a full repaint bumps.
    std::vector<std::weak_ptr<Node>> painted_;
    std::uint32_t generation_ = 0;
    Rect bounds_;
};

}  // namespace engine
