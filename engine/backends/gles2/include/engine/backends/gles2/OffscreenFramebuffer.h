#pragma once

#include <GLES2/gl2.h>

#include <memory>

#include "engine/backends/gles2/FramePixels.h"

namespace engine {

// A width x height RGBA8 colour target for drawing with no window.
class OffscreenFramebuffer {
public:
    // Needs a current context. Null, after logging the framebuffer status, when incomplete.
    static std::unique_ptr<OffscreenFramebuffer> create(int width, int height);
    ~OffscreenFramebuffer();
    OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
    OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

    void bind();
    FramePixels read();

private:
    OffscreenFramebuffer() = default;

    GLuint framebuffer = 0;
    GLuint colour = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
};

}  // namespace engine
