#pragma once

#include <GLES2/gl2.h>

#include "bench/FieldQuads.h"

namespace bench {

// The practical limit: the same field drawn with the fewest GL calls by hand, two texture
// binds and two draw calls, vertices uploaded every frame as a moving field needs.
class HandWrittenLoop {
public:
    explicit HandWrittenLoop(const FieldQuads& field);
    ~HandWrittenLoop();
    HandWrittenLoop(const HandWrittenLoop&) = delete;
    HandWrittenLoop& operator=(const HandWrittenLoop&) = delete;

    void drawFrame();

private:
    void drawQuads(GLuint texture, const engine::Quad* quads, int count);

    const FieldQuads& field;
    GLuint program = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint backgroundTexture = 0;
    GLuint atlas = 0;
    GLint transform = -1;
};

}  // namespace bench
