#pragma once

#include <GLES2/gl2.h>

namespace engine {

// Compiles and links a vertex/fragment shader pair with the attributes bound to fixed
// locations in order. Returns 0, after logging the compiler's message, when either fails.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource,
                   const char* const* attributes, int attributeCount);

}  // namespace engine
