#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/backends/gles2/EglOffscreenContext.h"
#include "engine/backends/gles2/Gles2Renderer.h"
#include "engine/backends/gles2/OffscreenFramebuffer.h"
#include "engine/core/Geometry.h"

namespace rendertest {

// An offscreen context with a framebuffer of the given size bound and a renderer on it.
struct OffscreenGl {
    std::unique_ptr<engine::EglOffscreenContext> context;
    std::unique_ptr<engine::OffscreenFramebuffer> target;
    std::unique_ptr<engine::Gles2Renderer> renderer;

    // Fails the current test when any part cannot be made.
    void open(int width, int height);
    ~OffscreenGl();
};

// Rasterisers differ by a few levels at edges and in blending.
constexpr int kTolerance = 3;

// The pixel under a point of the visible area drawn with the fixed-height scale.
engine::Color4B colourAtPoint(const engine::FramePixels& frame, const engine::Vec2& point,
                              float visibleHeight);

// "r,g,b" within kTolerance of the expected colour, for readable failures.
::testing::AssertionResult colourNear(const engine::Color4B& actual,
                                      const engine::Color3B& expected);

}  // namespace rendertest
