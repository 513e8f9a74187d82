#pragma once

#include <memory>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Shows part of a sprite's image as a fill level from 0 to 100 percent. The sprite is
// only the picture: its texture rectangle, flips, colour, opacity and blend mode are used,
// its position and transform are not. Content size is the sprite's; anchored at the centre.
class ProgressBar : public Node {
public:
    enum class Type {
        // A sweep around the midpoint, clockwise from 12 o'clock (or the other way round).
        Radial,
        // A rectangle that grows from the midpoint along the bar-change rate.
        Bar,
    };

    static std::shared_ptr<ProgressBar> create(std::shared_ptr<Sprite> sprite);
    ProgressBar();

    // Also takes the sprite's content size (call again after changing the sprite's image).
    void setSprite(std::shared_ptr<Sprite> sprite);
    Sprite* sprite() const { return sprite_.get(); }

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }

    float percentage() const { return percentage_; }
    // Clamped to [0, 100].
    void setPercentage(float percent);

    // In the content's unit square, (0, 0) bottom-left. Bar: where the fill starts, so
    // (0, y) grows from the left, (1, y) from the right and 0.5 from the centre outwards.
    // Radial: the centre of the sweep. Default (0.5, 0.5).
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 m);
    // Bar only: how much each axis follows the percentage; (1, 0) fills horizontally
    // only, (0, 1) vertically only. Default (1, 1).
    Vec2 barChangeRate() const { return rate_; }
    void setBarChangeRate(Vec2 r);

    // Radial only: sweep counter-clockwise instead.
    bool isReverseDirection() const { return reverse_; }
    void setReverseDirection(bool on) { reverse_ = on; }

    void draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) override;

private:
    void syncSize();
    // A point of the unit square to a vertex on screen, with its texture coordinates.
    Vertex vertexAt(const AffineTransform& world, Vec2 unit, Color4B color) const;
    void drawBar(DrawList& list, const AffineTransform& world, Color4B color) const;
    void drawRadial(DrawList& list, const AffineTransform& world, Color4B color) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0.0f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.0f, 1.0f};
    bool reverse_ = false;
};

}  // namespace engine
