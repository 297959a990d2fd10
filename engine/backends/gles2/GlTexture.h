#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/render/Texture2D.h"

namespace engine {

// A new GL texture holding `rgba` (linear filtering, clamped: GLES2 allows only that for
// sizes that are not powers of two), stored in `format`. Row 0 of the pixels is the top row,
// so v = 0 samples the top as the sprite frames expect.
GLuint createTexture(int width, int height, const std::uint8_t* rgba,
                     PixelFormat format = PixelFormat::RGBA8888);

// One opaque white pixel: untextured quads sample it so that one shader draws everything.
GLuint createWhiteTexture();

}  // namespace engine
