/*
 * Opens one SDL window with an OpenGL ES 2.0 context and tracks its drawable size. open() builds
 * the object step by step, and the destructor undoes whatever part was reached, so a failed step
 * only has to return null. The stored size changes only through refreshSize(), which open() and
 * setFullscreen() call themselves; after a resize by the player the caller has to do it.
 */
#include "engine/backends/sdl/SdlGlWindow.h"

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlGlWindow> SdlGlWindow::open(const std::string& title, int width, int height,
                                               bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Window: no video: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlGlWindow> opened(new SdlGlWindow());
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    opened->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE |
                                          (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!opened->window) {
        log("Window: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return nullptr;
    }
    opened->context = SDL_GL_CreateContext(opened->window);
    if (!opened->context) {
        log("Window: no OpenGL ES 2.0 context: %s", SDL_GetError());
        return nullptr;
    }
    // Needs the context that was just made current. SDL returns 0 when the interval was accepted.
    opened->vsync = SDL_GL_SetSwapInterval(1) == 0;
    opened->refreshSize();
    return opened;
}

void SdlGlWindow::refreshSize() { SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh); }

bool SdlGlWindow::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("Window: cannot %s fullscreen: %s", fullscreen ? "go" : "leave", SDL_GetError());
        return false;
    }
    refreshSize();
    return true;
}

bool SdlGlWindow::isFullscreen() const {
    // The desktop fullscreen flag includes this bit, so the test covers the mode set above.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

SdlGlWindow::~SdlGlWindow() {
    // The context goes before its window. Either may be null when open() stopped halfway.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlGlWindow::swap() { SDL_GL_SwapWindow(window); }

}  // namespace engine
