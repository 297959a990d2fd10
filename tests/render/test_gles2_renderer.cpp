#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/Texture2D.h"
#include "tests/render/OffscreenGl.h"

namespace {

using engine::BlendFunc;
using engine::Color3B;
using engine::Quad;
using engine::Vec2;
using rendertest::colourAtPoint;
using rendertest::colourNear;

constexpr int kSide = 64;
const engine::Size kFrame(kSide, kSide);
const engine::Color4F kBlack(0, 0, 0, 1);

// A square quad of `side` points with its bottom-left corner at `origin`, sampling the whole
// texture upright.
Quad square(const Vec2& origin, float side, const engine::Color4B& colour = {}) {
    Quad quad;
    quad.bottomLeft = {origin, colour, {0, 1}};
    quad.bottomRight = {origin + Vec2(side, 0), colour, {1, 1}};
    quad.topLeft = {origin + Vec2(0, side), colour, {0, 0}};
    quad.topRight = {origin + Vec2(side, side), colour, {1, 0}};
    return quad;
}

// 2 x 2 pixels: top row red, bottom row blue.
engine::Texture2D* redOverBlue() {
    std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 255, 0, 0, 255,
                                        0, 0, 255, 255, 0, 0, 255, 255};
    return engine::Texture2D::createWithPixels(std::move(pixels), 2, 2, 1.0f);
}

class Gles2RendererTest : public ::testing::Test {
protected:
    void SetUp() override { gl.open(kSide, kSide); }
    // The test textures are autoreleased.
    void TearDown() override { engine::AutoreleasePool::current().drain(); }

    engine::Color4B at(float x, float y) const {
        return colourAtPoint(gl.target->read(), Vec2(x, y), kSide);
    }

    rendertest::OffscreenGl gl;
};

TEST_F(Gles2RendererTest, ConsecutiveQuadsShareADrawCallUntilTextureOrBlendChanges) {
    engine::Texture2D* first = redOverBlue();
    engine::Texture2D* second = redOverBlue();
    const std::vector<Quad> field(120, square(Vec2(0, 0), 4));
    const struct {
        const char* what;
        std::vector<std::pair<engine::Texture2D*, BlendFunc>> submissions;
        unsigned drawCalls;
    } cases[] = {
        {"one texture, one blend", {{first, BlendFunc::NORMAL}, {first, BlendFunc::NORMAL}}, 1},
        {"texture changes", {{first, BlendFunc::NORMAL}, {second, BlendFunc::NORMAL},
                             {first, BlendFunc::NORMAL}}, 3},
        {"blend changes", {{first, BlendFunc::NORMAL}, {first, BlendFunc::ADDITIVE}}, 2},
        {"untextured between", {{first, BlendFunc::NORMAL}, {nullptr, BlendFunc::NORMAL},
                                {first, BlendFunc::NORMAL}}, 3},
    };
    for (const auto& c : cases) {
        gl.renderer->beginFrame(kFrame, kFrame, kBlack);
        for (const auto& [texture, blend] : c.submissions)
            gl.renderer->drawQuads(texture, blend, field.data(), field.size());
        gl.renderer->endFrame();
        EXPECT_EQ(gl.renderer->drawCallsLastFrame(), c.drawCalls) << c.what;
    }
}

TEST_F(Gles2RendererTest, TextureRowsRunTopDownAndUploadOnce) {
    engine::Texture2D* texture = redOverBlue();
    const Quad quad = square(Vec2(0, 0), kSide);
    std::uint32_t uploadedName = 0;
    for (int frame = 0; frame < 2; ++frame) {
        gl.renderer->beginFrame(kFrame, kFrame, kBlack);
        gl.renderer->drawQuads(texture, BlendFunc::NORMAL, &quad, 1);
        gl.renderer->endFrame();
        if (frame == 0) uploadedName = texture->backendName;
        EXPECT_EQ(texture->backendName, uploadedName);
    }
    EXPECT_TRUE(colourNear(at(32, 60), {255, 0, 0}));
    EXPECT_TRUE(colourNear(at(32, 4), {0, 0, 255}));
}

TEST_F(Gles2RendererTest, VertexColourTintsAndBlendsWithStraightAlpha) {
    const Quad grey = square(Vec2(0, 0), kSide, {100, 100, 100, 255});
    const Quad halfRed = square(Vec2(0, 0), kSide / 2, {255, 0, 0, 128});
    const Quad addGreen = square(Vec2(kSide / 2, kSide / 2), kSide / 2, {0, 200, 0, 255});
    gl.renderer->beginFrame(kFrame, kFrame, kBlack);
    gl.renderer->drawQuads(nullptr, BlendFunc::NORMAL, &grey, 1);
    gl.renderer->drawQuads(nullptr, BlendFunc::NORMAL, &halfRed, 1);
    gl.renderer->drawQuads(nullptr, BlendFunc::ADDITIVE, &addGreen, 1);
    gl.renderer->endFrame();
    EXPECT_TRUE(colourNear(at(16, 16), {178, 50, 50}));   // red over grey at half alpha
    EXPECT_TRUE(colourNear(at(48, 48), {100, 255, 100}));  // green added, clamped
    EXPECT_TRUE(colourNear(at(48, 16), {100, 100, 100}));
}

TEST_F(Gles2RendererTest, VisibleAreaScalesByHeightFromTheBottomLeft) {
    // 64 x 64 pixels showing a 32-point-high area: one point is two pixels.
    const Quad corner = square(Vec2(0, 0), 8, {255, 255, 255, 255});
    gl.renderer->beginFrame(kFrame, engine::Size(32, 32), kBlack);
    gl.renderer->drawQuads(nullptr, BlendFunc::NORMAL, &corner, 1);
    gl.renderer->endFrame();
    const engine::FramePixels frame = gl.target->read();
    EXPECT_EQ(frame.at(15, kSide - 16)[0], 255);  // last pixel of the 8-point square
    EXPECT_EQ(frame.at(16, kSide - 17)[0], 0);
}

TEST_F(Gles2RendererTest, TexturesComeBackAfterTheContextIsLost) {
    engine::Texture2D* texture = redOverBlue();
    const Quad quad = square(Vec2(0, 0), kSide);
    const auto drawTexture = [&] {
        gl.renderer->beginFrame(kFrame, kFrame, kBlack);
        gl.renderer->drawQuads(texture, BlendFunc::NORMAL, &quad, 1);
        gl.renderer->endFrame();
    };
    drawTexture();
    const std::uint32_t firstGeneration = texture->backendGeneration;

    // The old context goes away with the renderer's objects in it; a new one takes its place.
    gl.target.reset();
    gl.context.reset();
    gl.context = engine::EglOffscreenContext::create();
    ASSERT_TRUE(gl.context);
    gl.target = engine::OffscreenFramebuffer::create(kSide, kSide);
    gl.target->bind();
    gl.renderer->reloadResources();
    drawTexture();

    EXPECT_NE(texture->backendGeneration, firstGeneration);
    EXPECT_TRUE(colourNear(at(32, 60), {255, 0, 0}));
    EXPECT_TRUE(colourNear(at(32, 4), {0, 0, 255}));
}

}  // namespace
