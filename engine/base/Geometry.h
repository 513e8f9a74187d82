/*
 * Small float value types for 2D work: points, sizes, rectangles and affine transforms. Rect is
 * built from a Vec2 corner and a Size, and AffineTransform maps points directly and rectangles by
 * way of their corners. Default objects are zero, except the transform, which starts as the
 * identity.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // s must not be zero: float division then gives infinity or NaN rather than an error.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison with no tolerance: two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Axis-aligned rectangle; all tests include the edges.
struct Rect {
    // The corner with the smallest x and y, provided the size is not negative. Nothing here
    // normalises a negative size, and minX() would then lie above maxX(), so containsPoint would
    // find no point.
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    constexpr Vec2 center() const { return {midX(), midY()}; }

    constexpr bool containsPoint(Vec2 p) const {
        // A point on an edge shared by two neighbouring rectangles is in both.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersectsRect(const Rect& o) const {
        // Two rectangles are apart when one ends before the other begins on either axis. Spans 0
        // to 10 and 10 to 20 touch, and 10 < 10 is false, so they count as intersecting.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // Smallest rectangle holding both.
    Rect unionWith(const Rect& o) const;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // identity() returns {} and so relies on these defaults. The brace lists that build transforms
    // follow this order, so moving a field would silently change them.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Degrees; positive turns clockwise on a y-up screen.
    static AffineTransform rotationClockwise(float degrees);

    // The translation is added too, so this suits points; a direction needs the image of the
    // origin subtracted.
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this applied after `first`: result(p) = this(first(p)).
    AffineTransform after(const AffineTransform& first) const;
    // Gives the identity when the determinant is exactly 0, as for a scale of 0 on one axis, which
    // cannot be undone.
    AffineTransform inverse() const;
    constexpr bool operator==(const AffineTransform&) const = default;
};

}  // namespace engine
