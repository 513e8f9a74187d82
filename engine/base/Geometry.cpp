/*
 * Works out bounding boxes and the rotation, composition and inversion of transforms. In each
 * matrix (a, b) is where the x axis goes and (c, d) where the y axis goes.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

Rect Rect::unionWith(const Rect& o) const {
    const float x0 = std::min(minX(), o.minX());
    const float y0 = std::min(minY(), o.minY());
    const float x1 = std::max(maxX(), o.maxX());
    const float y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    // At 90 degrees cs is about 0 and sn is 1, so (1, 0) goes to (0, -1): right turns to down.
    return {cs, -sn, sn, cs, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since after a rotation any of them may be the outermost.
    const Vec2 p[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                       apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::after(const AffineTransform& f) const {
    return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
            b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) return identity();
    const float inv = 1.0f / det;
    // Scaling by 2 with tx = 6 has det 4 and inverts to scale 0.5 with tx = -3: 2 goes to 10 and
    // back to 2.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
