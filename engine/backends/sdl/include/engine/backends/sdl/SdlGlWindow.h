#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

// A desktop window with a current OpenGL ES 2.0 context, swapping with vsync when the
// driver allows it. The player may resize it; fullscreen covers the desktop at its own
// resolution.
class SdlGlWindow {
public:
    // Null, after logging SDL's reason, when there is no display or no GLES2 context.
    static std::unique_ptr<SdlGlWindow> open(const std::string& title, int width, int height,
                                             bool fullscreen = false);
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    void swap();
    bool hasVsync() const { return vsync; }
    // Drawable size in pixels, as of the last open or refreshSize(); equals the window size
    // since the window is not high-DPI.
    int width() const { return pixelsWide; }
    int height() const { return pixelsHigh; }
    // Reads the drawable size again (after a resize or a fullscreen change).
    void refreshSize();

    // False, after logging SDL's reason, when the change was refused.
    bool setFullscreen(bool fullscreen);
    bool isFullscreen() const;

private:
    SdlGlWindow() = default;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    int pixelsWide = 0;
    int pixelsHigh = 0;
};

}  // namespace engine
