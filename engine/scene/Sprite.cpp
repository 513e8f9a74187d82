/*
 * Turns a texture and a pixel rectangle inside it into one coloured quad. The factories end in
 * setTexture, which resets the rectangle to the whole image, so a partial rectangle has to be set
 * after the texture. setTextureRect also sets the content size, which keeps the node as large as
 * what draw emits.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Sprite> Sprite::create(std::string_view imagePath) {
    auto s = std::make_shared<Sprite>();
    s->setImage(imagePath);
    return s;
}

std::shared_ptr<Sprite> Sprite::createAt(std::string_view imagePath, Vec2 position) {
    auto s = create(imagePath);
    s->setPosition(position);
    return s;
}

std::shared_ptr<Sprite> Sprite::create(std::string_view imagePath, const Rect& pixelRect) {
    auto s = std::make_shared<Sprite>();
    s->setImage(imagePath);
    // Without a texture the rectangle is not applied, so a failed load stays 0 x 0 instead of
    // taking the requested size.
    if (s->texture_) s->setTextureRect(pixelRect);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(std::move(texture));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture, const Rect& pixelRect) {
    auto s = createWithTexture(std::move(texture));
    if (s->texture_) s->setTextureRect(pixelRect);
    return s;
}

// Takes the texture alone: the other sprite's rectangle, flips, colour and blend mode are not
// carried over.
std::shared_ptr<Sprite> Sprite::createFrom(const Sprite& other) { return createWithTexture(other.texture_); }

void Sprite::setImage(std::string_view imagePath) { setTexture(TextureCache::shared().load(imagePath)); }

void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    if (texture_) {
        setTextureRect({0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
    } else {
        rect_ = {};
        setContentSize({0, 0});
    }
}

void Sprite::setTextureRect(const Rect& pixelRect) {
    rect_ = pixelRect;
    setContentSize(pixelRect.size);
}

// Alpha comes from the caller's opacity, not from this node's own.
Color4B Sprite::displayedColor(std::uint8_t displayedOpacity) const {
    const Color3B c = color();
    return {c.r, c.g, c.b, displayedOpacity};
}

void Sprite::makeQuad(const AffineTransform& world, const Rect& local, const Rect& px, Color4B color,
                      Vertex out[4]) const {
    // The divisor 1 stands in when there is no texture to ask for its size.
    const float tw = texture_ ? static_cast<float>(texture_->width()) : 1.0f;
    const float th = texture_ ? static_cast<float>(texture_->height()) : 1.0f;
    // Pixels become fractions of the texture: in a 100 x 50 image, a rectangle at (20, 10) of 40 x
    // 20 gives u 0.2 to 0.6 and v 0.2 to 0.6.
    float u0 = px.minX() / tw, u1 = px.maxX() / tw;
    // Pixel rows count from the top, local y from the bottom.
    float vTop = px.minY() / th, vBottom = px.maxY() / th;
    // A flip swaps texture coordinates and leaves the corners alone, so the quad covers the same
    // area.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(vTop, vBottom);
    // Bottom-left, bottom-right, top-right, top-left; us and vs below must keep this order.
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.maxX(), local.maxY()},
                             {local.minX(), local.maxY()}};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = world.apply(corners[i]);
        out[i] = {p.x, p.y, us[i], vs[i], color};
    }
}

void Sprite::draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Vertex q[4];
    makeQuad(world, {0, 0, rect_.size.width, rect_.size.height}, rect_, displayedColor(displayedOpacity), q);
    list.addQuad(texture_.get(), blend_, q);
}

}  // namespace engine
