#pragma once

#include <EGL/egl.h>

#include <memory>

namespace engine {

// A GLES2 context with no window and no display server: Mesa's surfaceless platform when
// it is there, else a small pbuffer on the default display. Drawing goes to a framebuffer
// object (OffscreenFramebuffer), never to the context's own surface. The context is current
// from creation on.
class EglOffscreenContext {
public:
    // Null, after logging the step that failed, when neither way gives a context.
    static std::unique_ptr<EglOffscreenContext> create();
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

private:
    EglOffscreenContext() = default;

    bool open(EGLDisplay candidate, bool surfaceless);

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

}  // namespace engine
