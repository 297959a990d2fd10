/*
 * Builds a fixed, repeatable field of quads and two patterned textures for drawing benchmarks. The
 * constructor makes the textures, holds a reference to both, and fills the background and sprite
 * quads in points; the destructor gives the references back. Nothing depends on time or chance, so
 * separate runs draw the same picture.
 */
#include "bench/FieldQuads.h"

#include <cmath>
#include <cstdint>

#include "engine/core/AutoreleasePool.h"

namespace bench {

namespace {

engine::Texture2D* patternTexture(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // Multiplying and keeping bits 24 to 31 scatters the byte values without a random generator:
    // byte 0 is 0, byte 1 is 158, byte 2 is 60.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
    engine::Texture2D* texture =
        engine::Texture2D::createWithPixels(std::move(pixels), width, height, 1.0f);
    // This reference must be taken before the constructor drains the pool, or the texture would go
    // with it.
    texture->retain();
    return texture;
}

// Corners bottom-left, bottom-right, top-left, top-right; `uv` is the top-left texture
// corner of a square region `uvSide` wide.
engine::Quad quad(const engine::Vec2 (&corners)[4], const engine::Tex2F& uv, float uvSide) {
    const engine::Color4B white;
    engine::Quad q;
    // Positions grow upwards but v grows downwards, so the bottom corners take the larger v.
    q.bottomLeft = {corners[0], white, {uv.u, uv.v + uvSide}};
    q.bottomRight = {corners[1], white, {uv.u + uvSide, uv.v + uvSide}};
    q.topLeft = {corners[2], white, {uv.u, uv.v}};
    q.topRight = {corners[3], white, {uv.u + uvSide, uv.v}};
    return q;
}

engine::Quad turnedSquare(const engine::Vec2& centre, float side, float degrees,
                          const engine::Tex2F& uv, float uvSide) {
    const float radians = degrees * engine::kPi / 180.0f;
    // Positive degrees turn clockwise: at 90, `across` points down and `up` points right.
    const engine::Vec2 across(std::cos(radians) * side / 2, -std::sin(radians) * side / 2);
    const engine::Vec2 up(std::sin(radians) * side / 2, std::cos(radians) * side / 2);
    return quad(
        {centre - across - up, centre + across - up, centre - across + up, centre + across + up},
        uv, uvSide);
}

}  // namespace

FieldQuads::FieldQuads() {
    backgroundTexture = patternTexture(1024, 512);
    atlas = patternTexture(256, 256);
    engine::AutoreleasePool::current().drain();  // the two textures are ours alone now
    const float w = visiblePoints.width, h = visiblePoints.height;
    background = quad({{0, 0}, {w, 0}, {0, h}, {w, h}}, {0, 0}, 1.0f);
    for (int i = 0; i < kSpriteCount; ++i) {
        // Fifteen columns and eight rows, 36 points apart, so the 40-point squares overlap; the
        // last centre is (524, 282).
        const engine::Vec2 centre(20.0f + (i % 15) * 36.0f, 30.0f + (i / 15) * 36.0f);
        // Walks the 4 x 4 atlas cells row by row and starts again after 16: sprite 5 takes (0.25,
        // 0.25), as does sprite 21.
        const engine::Tex2F uv{(i % 4) * 0.25f, ((i / 4) % 4) * 0.25f};
        sprites.push_back(turnedSquare(centre, 40.0f, i * 7.0f, uv, 0.25f));
    }
}

FieldQuads::~FieldQuads() {
    backgroundTexture->release();
    atlas->release();
}

}  // namespace bench
