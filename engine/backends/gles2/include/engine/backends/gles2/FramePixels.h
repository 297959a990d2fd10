#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// RGBA8 pixels of a drawn frame, rows top-down like Texture2D.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at column x, row y counted from the top.
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// Reads the bound framebuffer's lower-left width x height pixels (GL rows run bottom-up).
FramePixels readFramePixels(int width, int height);
// The width x height pixels whose lower-left corner is (x, y) in GL's bottom-up rows.
FramePixels readFramePixels(int x, int y, int width, int height);

// Writes the pixels as an 8-bit RGB PNG. False, after logging the path and the reason, on
// failure.
bool writePng(const FramePixels& frame, const char* path);

}  // namespace engine
