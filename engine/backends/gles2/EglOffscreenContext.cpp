/*
 * Provides a GLES2 context that needs no window. The surfaceless Mesa platform is tried first and
 * a pbuffer on the default display second, both through open, which stores its handles in the
 * members only once everything has succeeded. A successful create leaves the context current on
 * the calling thread, ready for GL calls.
 */
#include "engine/backends/gles2/EglOffscreenContext.h"

#include <EGL/eglext.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool hasClientExtension(const char* name) {
    // Without a display, EGL reports its client extensions, or null where it does not support that
    // query.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return extensions && std::strstr(extensions, name);
}

EGLDisplay surfacelessDisplay() {
    // The platform may be asked for only where the extension exists. EGL_NO_DISPLAY makes open
    // fail, which leads create on to the pbuffer.
    if (!hasClientExtension("EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    return eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA,
                                 reinterpret_cast<void*>(EGL_DEFAULT_DISPLAY), nullptr);
}

EGLConfig chooseConfig(EGLDisplay display, bool surfaceless) {
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_SURFACE_TYPE,
                                 surfaceless ? 0 : EGL_PBUFFER_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL also reports success when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) return nullptr;
    return config;
}

}  // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::create() {
    std::unique_ptr<EglOffscreenContext> offscreen(new EglOffscreenContext());
    if (offscreen->open(surfacelessDisplay(), true)) return offscreen;
    if (offscreen->open(eglGetDisplay(EGL_DEFAULT_DISPLAY), false)) return offscreen;
    log("EGL: no offscreen GLES2 context (tried the surfaceless platform and a pbuffer)");
    return nullptr;
}

bool EglOffscreenContext::open(EGLDisplay candidate, bool surfaceless) {
    const char* what = surfaceless ? "surfaceless" : "pbuffer";
    if (candidate == EGL_NO_DISPLAY) {
        log("EGL: no %s display", what);
        return false;
    }
    if (!eglInitialize(candidate, nullptr, nullptr)) {
        log("EGL: cannot initialise the %s display (error 0x%x)", what, eglGetError());
        return false;
    }
    // eglCreateContext makes a context for the API bound to this thread, so this has to come
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    EGLConfig config = chooseConfig(candidate, surfaceless);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // A missing config ends in the same failure branch as a context that could not be created.
    EGLContext created =
        config ? eglCreateContext(candidate, config, EGL_NO_CONTEXT, contextAttributes)
               : EGL_NO_CONTEXT;
    if (created == EGL_NO_CONTEXT) {
        log("EGL: no GLES2 context on the %s display (error 0x%x)", what, eglGetError());
        return false;
    }
    EGLSurface pbuffer = EGL_NO_SURFACE;
    if (!surfaceless) {
        // One pixel is enough to make the context current; larger pictures need a framebuffer
        // object.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        pbuffer = eglCreatePbufferSurface(candidate, config, pbufferAttributes);
    }
    // A surfaceless context is made current with EGL_NO_SURFACE for both surfaces, so a missing
    // pbuffer is an error only in the other case.
    if ((!surfaceless && pbuffer == EGL_NO_SURFACE) ||
        !eglMakeCurrent(candidate, pbuffer, pbuffer, created)) {
        log("EGL: cannot make the %s context current (error 0x%x)", what, eglGetError());
        if (pbuffer != EGL_NO_SURFACE) eglDestroySurface(candidate, pbuffer);
        eglDestroyContext(candidate, created);
        return false;
    }
    display = candidate;
    context = created;
    surface = pbuffer;
    return true;
}

EglOffscreenContext::~EglOffscreenContext() {
    // Let go of the context first: EGL puts off destroying a context or surface for as long as it
    // is current on a thread.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    eglDestroyContext(display, context);
    // The display is shared by every context of the process: terminating it here would
    // pull the ground from under another live context.
    eglReleaseThread();
}

}  // namespace engine
