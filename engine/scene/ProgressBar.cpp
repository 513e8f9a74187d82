#include "engine/scene/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

Vec2 clampUnit(Vec2 v) { return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)}; }

}  // namespace

std::shared_ptr<ProgressBar> ProgressBar::create(std::shared_ptr<Sprite> sprite) {
    auto bar = std::make_shared<ProgressBar>();
    bar->setSprite(std::move(sprite));
    return bar;
}

ProgressBar::ProgressBar() { setAnchorPoint({0.5f, 0.5f}); }

void ProgressBar::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    syncSize();
}

void ProgressBar::syncSize() { setContentSize(sprite_ ? sprite_->contentSize() : Size{}); }

void ProgressBar::setPercentage(float percent) {
    // NaN would poison every vertex; treat it as empty.
    percentage_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::setMidpoint(Vec2 m) { midpoint_ = clampUnit(m); }

void ProgressBar::setBarChangeRate(Vec2 r) { rate_ = clampUnit(r); }

Vertex ProgressBar::vertexAt(const AffineTransform& world, Vec2 unit, Color4B color) const {
    const Size size = contentSize();
    const Vec2 p = world.apply({unit.x * size.width, unit.y * size.height});
    const Texture* tex = sprite_->texture().get();
    const float tw = tex ? static_cast<float>(tex->width()) : 1.0f;
    const float th = tex ? static_cast<float>(tex->height()) : 1.0f;
    const Rect px = sprite_->textureRect();
    // A flipped sprite mirrors the picture, not the fill: the left part of the bar shows
    // the right part of the image.
    const float sx = sprite_->isFlippedX() ? 1.0f - unit.x : unit.x;
    const float sy = sprite_->isFlippedY() ? 1.0f - unit.y : unit.y;
    // Pixel rows count from the top, the unit square from the bottom.
    const float u = (px.minX() + sx * px.size.width) / tw;
    const float v = (px.minY() + (1.0f - sy) * px.size.height) / th;
    return {p.x, p.y, u, v, color};
}

void ProgressBar::draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) {
    if (!sprite_ || !sprite_->texture()) return;
    const Size size = contentSize();
    if (size.width <= 0 || size.height <= 0 || percentage_ <= 0.0f) return;
    const Color3B own = color();
    const Color3B pic = sprite_->color();
    const Color4B color{static_cast<std::uint8_t>(own.r * pic.r / 255),
                        static_cast<std::uint8_t>(own.g * pic.g / 255),
                        static_cast<std::uint8_t>(own.b * pic.b / 255),
                        static_cast<std::uint8_t>(displayedOpacity * sprite_->opacity() / 255)};
    if (type_ == Type::Bar) {
        drawBar(list, world, color);
    } else {
        drawRadial(list, world, color);
    }
}

void ProgressBar::drawBar(DrawList& list, const AffineTransform& world, Color4B color) const {
    const float a = percentage_ / 100.0f;
    // Along each axis the shown share is a where the rate is 1 and everything where it is 0;
    // the midpoint decides where in the image that share sits.
    const Vec2 share{1.0f - rate_.x + rate_.x * a, 1.0f - rate_.y + rate_.y * a};
    const Vec2 lo{midpoint_.x * (1.0f - share.x), midpoint_.y * (1.0f - share.y)};
    const Vec2 hi{lo.x + share.x, lo.y + share.y};
    if (share.x <= 0.0f || share.y <= 0.0f) return;
    const Vertex quad[4] = {vertexAt(world, {lo.x, lo.y}, color), vertexAt(world, {hi.x, lo.y}, color),
                            vertexAt(world, {hi.x, hi.y}, color), vertexAt(world, {lo.x, hi.y}, color)};
    list.addQuad(sprite_->texture().get(), sprite_->blendMode(), quad);
}

void ProgressBar::drawRadial(DrawList& list, const AffineTransform& world, Color4B color) const {
    const float sweep = percentage_ / 100.0f * kTwoPi;
    const float side = reverse_ ? -1.0f : 1.0f;
    const Vec2 m = midpoint_;
    // Angles are measured from 12 o'clock in the direction of the sweep.
    const auto direction = [&](float angle) { return Vec2{side * std::sin(angle), std::cos(angle)}; };
    const auto angleOf = [&](Vec2 p) {
        float angle = std::atan2(side * (p.x - m.x), p.y - m.y);
        if (angle < 0.0f) angle += kTwoPi;
        return angle;
    };
    // Where a ray from the midpoint leaves the unit square.
    const auto exitPoint = [&](float angle) {
        const Vec2 d = direction(angle);
        float t = std::numeric_limits<float>::max();
        if (d.x > 1e-6f) t = std::min(t, (1.0f - m.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1.0f - m.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
        return clampUnit({m.x + d.x * t, m.y + d.y * t});
    };

    struct Corner {
        float angle;
        Vec2 point;
    };
    std::vector<Corner> corners;
    for (Vec2 c : {Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}}) {
        if (c == m) continue;
        const float angle = angleOf(c);
        if (angle > 0.0f && angle < sweep) corners.push_back({angle, c});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

    // The outline from the start ray round to the end ray, fanned out from the midpoint.
    std::vector<Vec2> rim;
    rim.push_back(exitPoint(0.0f));
    for (const Corner& c : corners)
        rim.push_back(c.point);
    rim.push_back(exitPoint(sweep));

    std::vector<Vertex> tris;
    tris.reserve((rim.size() - 1) * 3);
    const Vertex centre = vertexAt(world, m, color);
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        tris.push_back(centre);
        tris.push_back(vertexAt(world, rim[i], color));
        tris.push_back(vertexAt(world, rim[i + 1], color));
    }
    list.addTriangles(sprite_->texture().get(), sprite_->blendMode(), tris.data(),
                      static_cast<std::uint32_t>(tris.size()));
}

}  // namespace engine
