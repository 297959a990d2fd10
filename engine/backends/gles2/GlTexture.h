#pragma once

#include <GLES2/gl2.h>

#include "engine/render/Texture2D.h"

namespace engine {

// A new GL texture holding the texture's pixels (linear filtering, clamped: GLES2 allows
// only that for sizes that are not powers of two). Row 0 of the pixels is the top row, so
// v = 0 samples the top as the sprite frames expect.
GLuint uploadTexture(const Texture2D& texture);

// One opaque white pixel: untextured quads sample it so that one shader draws everything.
GLuint createWhiteTexture();

}  // namespace engine
