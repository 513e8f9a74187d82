#include "engine/scene/PaintLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace engine {
namespace {

std::uint64_t stampOf(std::uint32_t generation, std::size_t count) {
    return (static_cast<std::uint64_t>(generation) << 32) | static_cast<std::uint32_t>(count);
}

int pixelsFor(float units, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::ceil(units * pixelsPerUnit)));
}

}  // namespace

std::shared_ptr<PaintLayer> PaintLayer::create(Size size, float pixelsPerUnit, PixelFormat format) {
    return std::make_shared<PaintLayer>(size, pixelsPerUnit, format);
}

PaintLayer::PaintLayer(Size size, float pixelsPerUnit, PixelFormat format) {
    size.width = std::max(1.0f, size.width);
    size.height = std::max(1.0f, size.height);
    if (!(pixelsPerUnit > 0)) pixelsPerUnit = 1.0f;
    Node::setContentSize(size);
    target_ = Texture::makeRenderTarget(pixelsFor(size.width, pixelsPerUnit),
                                        pixelsFor(size.height, pixelsPerUnit), "paint layer");
    target_->setFormat(format);
}

void PaintLayer::setPaintThreshold(float threshold) {
    threshold_ = std::isnan(threshold) ? 0.0f : std::clamp(threshold, 0.0f, 1.0f);
}

void PaintLayer::visit(DrawList& list, const AffineTransform& parentWorld, std::uint8_t parentOpacity) {
    if (!isVisible()) return;
    const auto& kids = children();
    // How much of what was asked the target holds: all of it, or less where a frame was built
    // but never drawn. Anything else (another generation, children changed below what was
    // painted, no painting at all) paints everything again.
    const std::uint64_t stamp = target_->drawn.stamp;
    const auto count = static_cast<std::size_t>(stamp & 0xffffffffu);
    const bool holds = !target_->drawn.holder.expired() && (stamp >> 32) == generation_ &&
                       count <= painted_.size() && count <= kids.size() &&
                       (count == 0 || painted_[count - 1].lock() == kids[count - 1]);
    const std::size_t held = holds ? count : 0;
    if (!holds) {
        ++generation_;
        painted_.clear();
        bounds_ = {};
    }
    painted_.resize(held);
    if (held < kids.size() || !holds) {
        TargetPass pass;
        pass.target = target_.get();
        pass.area = {0, 0, contentSize().width, contentSize().height};
        pass.threshold = threshold_;
        pass.clear = !holds;
        pass.fromStamp = stampOf(generation_, held);
        pass.toStamp = stampOf(generation_, kids.size());
        list.beginTarget(pass);
        for (std::size_t i = held; i < kids.size(); ++i) {
            kids[i]->visit(list, AffineTransform(), 255);
            painted_.push_back(kids[i]);
            const Rect box = kids[i]->boundingBox();
            bounds_ = bounds_.size.width > 0 || bounds_.size.height > 0 ? bounds_.unionWith(box) : box;
        }
        list.endTarget();
        list.keepAlive(target_);
    }

    // The painting, over the part the children cover.
    const Size size = contentSize();
    const float x0 = std::clamp(bounds_.minX(), 0.0f, size.width),
                x1 = std::clamp(bounds_.maxX(), 0.0f, size.width);
    const float y0 = std::clamp(bounds_.minY(), 0.0f, size.height),
                y1 = std::clamp(bounds_.maxY(), 0.0f, size.height);
    if (!(x1 > x0) || !(y1 > y0)) return;
    const AffineTransform world = parentWorld.after(nodeToParentTransform());
    const auto o = static_cast<std::uint8_t>(opacity() * parentOpacity / 255);
    // The target's rows run up from its bottom, as the layer's y does.
    const Color4B c{o, o, o, o};  // premultiplied
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Vertex q[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = world.apply(corners[i]);
        q[i] = {p.x, p.y, corners[i].x / size.width, corners[i].y / size.height, c};
    }
    list.addQuad(target_.get(), BlendMode::Premultiplied, q);
}

}  // namespace engine
