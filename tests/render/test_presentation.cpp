#include <gtest/gtest.h>

#include "OffscreenGl.h"
#include "engine/core/AutoreleasePool.h"

namespace {

using engine::Vec2;

// A 32 x 16 frame shown in a 64 x 64 surface: scaled twice, with bars above and below. A quad
// reaching past the visible area is cut at the picture's edge; the bars stay black.
TEST(Presentation, TheFrameIsScaledIntoItsRectangleWithBlackBars) {
    rendertest::OffscreenGl gl;
    gl.open(64, 64);
    gl.renderer->setPresentation({0, 16, 64, 32, 64, 64});
    engine::Quad everywhere;
    const engine::Color4B white(255, 255, 255, 255);
    everywhere.bottomLeft = {Vec2(-10, -10), white, {0, 1}};
    everywhere.bottomRight = {Vec2(50, -10), white, {1, 1}};
    everywhere.topLeft = {Vec2(-10, 50), white, {0, 0}};
    everywhere.topRight = {Vec2(50, 50), white, {1, 0}};
    const engine::Quad corner = [] {
        engine::Quad quad;
        const engine::Color4B red(255, 0, 0, 255);
        quad.bottomLeft = {Vec2(0, 0), red, {0, 1}};
        quad.bottomRight = {Vec2(4, 0), red, {1, 1}};
        quad.topLeft = {Vec2(0, 4), red, {0, 0}};
        quad.topRight = {Vec2(4, 4), red, {1, 0}};
        return quad;
    }();
    gl.renderer->beginFrame(engine::Size(32, 16), engine::Size(32, 16), {0.5f, 0.5f, 0.5f, 1});
    gl.renderer->drawQuads(nullptr, engine::BlendFunc::NORMAL, &everywhere, 1);
    gl.renderer->drawQuads(nullptr, engine::BlendFunc::NORMAL, &corner, 1);
    gl.renderer->endFrame();
    const engine::FramePixels pixels = gl.target->read();
    const struct {
        int x, row;  // row counted from the top
        engine::Color3B colour;
    } probes[] = {
        {32, 2, {0, 0, 0}},        {32, 15, {0, 0, 0}},        // the bar above
        {32, 16, {255, 255, 255}}, {32, 47, {255, 255, 255}},  // the picture
        {32, 48, {0, 0, 0}},       {32, 62, {0, 0, 0}},        // the bar below
        {1, 46, {255, 0, 0}},      {7, 40, {255, 0, 0}},       // the point square, twice as large
        {9, 38, {255, 255, 255}},
    };
    for (const auto& probe : probes) {
        const std::uint8_t* at = pixels.at(probe.x, probe.row);
        EXPECT_TRUE(
            rendertest::colourNear(engine::Color4B(at[0], at[1], at[2], at[3]), probe.colour))
            << probe.x << "," << probe.row;
    }
    engine::AutoreleasePool::current().drain();
}

}  // namespace
