/*
 * Sets up an EGL context, a framebuffer and a renderer for tests without a window, and compares
 * colours read from a rendered frame.
 */
#include "tests/render/OffscreenGl.h"

#include <cstdlib>
#include <string>

namespace rendertest {

void OffscreenGl::open(int width, int height) {
    // Each step needs the one before: GL objects require a context. A failed ASSERT leaves only
    // open, not the calling test.
    context = engine::EglOffscreenContext::create();
    ASSERT_TRUE(context) << "no offscreen EGL context";
    target = engine::OffscreenFramebuffer::create(width, height);
    ASSERT_TRUE(target);
    target->bind();
    renderer = engine::Gles2Renderer::create();
    ASSERT_TRUE(renderer);
}

// GL objects are released here, while the context member still exists.
OffscreenGl::~OffscreenGl() {
    renderer.reset();
    target.reset();
}

engine::Color4B colourAtPoint(const engine::FramePixels& frame, const engine::Vec2& point,
                              float visibleHeight) {
    const float scale = static_cast<float>(frame.height) / visibleHeight;
    const int x = static_cast<int>(point.x * scale);
    // Scene heights count upwards and frame rows downwards. With a visible height of 320 and 640
    // rows, the scale is 2 and y = 300 gives row 40.
    const int y = static_cast<int>((visibleHeight - point.y) * scale);
    const std::uint8_t* pixel = frame.at(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

::testing::AssertionResult colourNear(const engine::Color4B& actual,
                                      const engine::Color3B& expected) {
    // A difference equal to the tolerance still passes; alpha is not compared.
    const auto near = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ", want "
           << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
}

}  // namespace rendertest
