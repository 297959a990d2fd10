/*
 * Draws a small one-colour texture in each pixel format to an offscreen GL target and compares the
 * pixel read back with the colour that format should give. Each case uploads the same 32-bit
 * pixels, switches the texture to its format, draws one quad over black and reads the middle of
 * the target. A second test checks the format names and their bytes per pixel without any drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/Texture2D.h"
#include "tests/render/OffscreenGl.h"

namespace {

using engine::PixelFormat;
using engine::Quad;
using engine::Vec2;

constexpr int kSide = 16;
const engine::Size kFrame(kSide, kSide);

// The whole target sampling the whole texture.
Quad whole() {
    Quad quad;
    // The texture's v runs downwards while the target's y runs upwards, so the bottom corners take
    // v = 1.
    quad.bottomLeft = {Vec2(0, 0), {}, {0, 1}};
    quad.bottomRight = {Vec2(kSide, 0), {}, {1, 1}};
    quad.topLeft = {Vec2(0, kSide), {}, {0, 0}};
    quad.topRight = {Vec2(kSide, kSide), {}, {1, 0}};
    return quad;
}

// Alpha is left out of the comparison.
bool within(const engine::Color4B& actual, const engine::Color4B& expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance &&
           std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

// A picture stored in 16 bits draws within one step of that format of its 32-bit colours;
// RGB565 drops alpha, so a half-transparent pixel draws opaque. One colour fills the picture,
// so filtering adds nothing.
TEST(TextureFormats, EachFormatDrawsThePictureWithinItsOwnPrecision) {
    rendertest::OffscreenGl gl;
    gl.open(kSide, kSide);
    // Alpha 128 is about half, so over black 200 * 128 / 255 gives 100, and likewise 50 and 25.
    // RGB565 keeps the full 200, 100, 50.
    const engine::Color4B picture(200, 100, 50, 128);
    const struct {
        PixelFormat format;
        engine::Color4B drawn;  // over black
        // Integer division: a 4-bit channel steps by 255 / 15 = 17, a 5-bit one by 255 / 31 = 8.
        int tolerance;          // one step of the format's coarsest channel, and the rasteriser's
    } cases[] = {
        {PixelFormat::RGBA8888, {100, 50, 25, 255}, rendertest::kTolerance},
        {PixelFormat::RGBA4444, {100, 50, 25, 255}, 255 / 15 + rendertest::kTolerance},
        {PixelFormat::RGB565, {200, 100, 50, 255}, 255 / 31 + rendertest::kTolerance},
    };
    for (const auto& c : cases) {
        const std::uint8_t channels[4] = {picture.r, picture.g, picture.b, picture.a};
        std::vector<std::uint8_t> pixels(2 * 2 * 4);
        // i % 4 repeats r, g, b, a over the four pixels.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = channels[i % 4];
        engine::Texture2D* texture = engine::Texture2D::createWithPixels(pixels, 2, 2, 1.0f);
        texture->setPixelFormat(c.format);
        const Quad quad = whole();
        gl.renderer->beginFrame(kFrame, kFrame, {0, 0, 0, 1});
        gl.renderer->drawQuads(texture, engine::BlendFunc::NORMAL, &quad, 1);
        gl.renderer->endFrame();
        const engine::Color4B drawn =
            rendertest::colourAtPoint(gl.target->read(), Vec2(8, 8), kSide);
        EXPECT_TRUE(within(drawn, c.drawn, c.tolerance))
            << static_cast<int>(c.format) << ": " << int(drawn.r) << "," << int(drawn.g) << ","
            << int(drawn.b);
    }
    // Drained while gl is still in scope, so what the pool holds is released before the offscreen
    // target goes away.
    engine::AutoreleasePool::current().drain();
}

TEST(TextureFormats, NamesAndSizes) {
    EXPECT_EQ(engine::pixelFormatNamed("RGBA4444"), PixelFormat::RGBA4444);
    EXPECT_EQ(engine::pixelFormatNamed("RGB565"), PixelFormat::RGB565);
    EXPECT_EQ(engine::pixelFormatNamed("RGBA8888"), PixelFormat::RGBA8888);
    // Names match by exact case; an unknown one gives no format instead of a default.
    EXPECT_EQ(engine::pixelFormatNamed("rgba4444"), std::nullopt);
    EXPECT_EQ(engine::bytesPerPixel(PixelFormat::RGBA8888), 4);
    EXPECT_EQ(engine::bytesPerPixel(PixelFormat::RGBA4444), 2);
    EXPECT_EQ(engine::bytesPerPixel(PixelFormat::RGB565), 2);
}

}  // namespace
