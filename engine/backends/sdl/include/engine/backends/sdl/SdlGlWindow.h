#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

// A desktop window with a current OpenGL ES 2.0 context, swapping with vsync when the
// driver allows it.
class SdlGlWindow {
public:
    // Null, after logging SDL's reason, when there is no display or no GLES2 context.
    static std::unique_ptr<SdlGlWindow> open(const std::string& title, int width, int height);
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    void swap();
    bool hasVsync() const { return vsync; }
    // Drawable size in pixels; equals the window size since the window is not high-DPI.
    int width() const { return pixelsWide; }
    int height() const { return pixelsHigh; }

private:
    SdlGlWindow() = default;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    int pixelsWide = 0;
    int pixelsHigh = 0;
};

}  // namespace engine
