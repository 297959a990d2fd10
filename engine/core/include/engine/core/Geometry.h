/*
 * Small value types for 2D positions, extents, colours and affine transforms, with no state shared
 * beyond a few named constants. Rect is built from a Vec2 and a Size, and AffineTransform maps
 * points and rectangles to new ones without changing itself. The arithmetic shown checks no
 * ranges, and equality compares exact values, so results that differ by a rounding step are
 * unequal.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: dividing by 0 gives infinities or NaN, and a NaN vector is
    // unequal even to itself.
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Each component reads only its own counterpart, so v += v is well defined and doubles the
    // vector.
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const;
    // Needs no square root, so it is the cheaper choice when lengths are only compared: (3, 4)
    // gives 25 where length() gives 5.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    Vec2 normalized() const;
    // Zero for perpendicular vectors, positive when the angle between them is below 90 degrees,
    // negative above it.
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }

    // Only declared here, because the type is still incomplete inside its own body; the definition
    // has to stand in one source file.
    static const Vec2 ZERO;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }

    static const Size ZERO;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    // Derived from the origin on each call, so moving the origin moves both edges: x 10 with width
    // 30 gives 40. A negative width would put this edge left of minX().
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    bool containsPoint(const Vec2& p) const;
    bool intersects(const Rect& o) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

    static const Rect ZERO;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
};

struct Color4B {
    // The defaults give opaque white.
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(const Color3B& c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
};

// 2D affine transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static const AffineTransform IDENTITY;

    // With a = 2, d = 3, tx = 10, ty = 20 and b = c = 0, the point (1, 1) maps to (12, 23).
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies `this` first, then `parent`.
    AffineTransform concat(const AffineTransform& parent) const;
    AffineTransform inverted() const;
    AffineTransform translated(float x, float y) const;
    // Clockwise rotation in degrees, as nodes use it.
    AffineTransform rotatedClockwise(float degrees) const;
    AffineTransform scaled(float sx, float sy) const;
    // The smallest axis-aligned rectangle holding the transformed corners of `rect`.
    Rect applyToRect(const Rect& rect) const;
};

constexpr float kPi = 3.14159265358979323846f;

}  // namespace engine
