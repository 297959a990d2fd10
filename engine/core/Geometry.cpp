/*
 * Vector, rectangle and 2D affine maths. A transform sends (x, y) to (a*x + c*y + tx, b*x + d*y +
 * ty), and the methods return new values instead of changing the object.
 */
#include "engine/core/Geometry.h"

#include <cmath>

namespace engine {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};
const Vec2 Vec2::ZERO{};
const Size Size::ZERO{};
const Rect Rect::ZERO{};

float Vec2::length() const { return std::sqrt(lengthSquared()); }

Vec2 Vec2::normalized() const {
    const float len = length();
    // (3, 4) becomes (0.6, 0.8); a zero vector skips the division.
    return len > 0.0f ? Vec2{x / len, y / len} : Vec2{};
}

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersects(const Rect& o) const {
    // Rectangles that only share an edge intersect, just as containsPoint() includes the border.
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

AffineTransform AffineTransform::concat(const AffineTransform& p) const {
    // The result applies this transform first and `p` second.
    return {a * p.a + b * p.c, a * p.b + b * p.d,          c * p.a + d * p.c,
            c * p.b + d * p.d, tx * p.a + ty * p.c + p.tx, tx * p.b + ty * p.d + p.ty};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse and yields the
    // identity.
    if (det == 0.0f) return IDENTITY;
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::translated(float x, float y) const {
    // The offset is in the transform's own space: after a scale of 2, moving by 3 adds 6 to tx.
    return {a, b, c, d, tx + a * x + c * y, ty + b * x + d * y};
}

AffineTransform AffineTransform::rotatedClockwise(float degrees) const {
    // Negated because positive angles turn anticlockwise with y up: 90 degrees on the identity
    // sends (1, 0) to (0, -1).
    const float radians = -degrees * kPi / 180.0f;
    const float s = std::sin(radians);
    const float co = std::cos(radians);
    return {a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty};
}

AffineTransform AffineTransform::scaled(float sx, float sy) const {
    return {a * sx, b * sx, c * sy, d * sy, tx, ty};
}

// Gives the upright box around the four mapped corners, so a unit square turned by 45 degrees
// yields one about 1.41 wide.
Rect AffineTransform::applyToRect(const Rect& rect) const {
    const Vec2 corners[4] = {apply({rect.minX(), rect.minY()}), apply({rect.maxX(), rect.minY()}),
                             apply({rect.minX(), rect.maxY()}), apply({rect.maxX(), rect.maxY()})};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& p : corners) {
        low = {std::fmin(low.x, p.x), std::fmin(low.y, p.y)};
        high = {std::fmax(high.x, p.x), std::fmax(high.y, p.y)};
    }
    return {low, Size(high.x - low.x, high.y - low.y)};
}

}  // namespace engine
