#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A textured quad, anchored at its centre. A missing image gives an empty 0 x 0 sprite
// (the path is logged once); nothing else changes.
class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create(std::string_view imagePath);
    // The same, already at `position` in its parent's space.
    static std::shared_ptr<Sprite> createAt(std::string_view imagePath, Vec2 position);
    // A rectangle of a sheet, in pixels from the image's top-left.
    static std::shared_ptr<Sprite> create(std::string_view imagePath, const Rect& pixelRect);
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture);
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture, const Rect& pixelRect);
    // Same image as another sprite (its whole texture).
    static std::shared_ptr<Sprite> createFrom(const Sprite& other);
    Sprite();

    // Swaps the image; the content size becomes the new image's size.
    void setImage(std::string_view imagePath);
    void setTexture(TexturePtr texture);
    // Shows a rectangle of the texture (pixels from the top-left); content size follows.
    void setTextureRect(const Rect& pixelRect);
    const TexturePtr& texture() const { return texture_; }
    Rect textureRect() const { return rect_; }

    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode b) { blend_ = b; }

    void draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) override;

    // The four corners of a quad over `localRect`, texture rectangle `uv` (pixels),
    // honouring flips: used by subclasses that draw parts of the sprite.
    void makeQuad(const AffineTransform& world, const Rect& localRect, const Rect& pixelRect, Color4B color,
                  Vertex out[4]) const;
    Color4B displayedColor(std::uint8_t displayedOpacity) const;

private:
    TexturePtr texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
