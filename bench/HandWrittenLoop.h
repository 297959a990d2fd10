#pragma once

#include <GLES2/gl2.h>

#include <vector>

#include "bench/FieldQuads.h"

namespace bench {

// Quads that share a texture and a blend function, drawn with one call.
struct QuadRun {
    GLuint texture = 0;
    GLenum source = GL_SRC_ALPHA;
    GLenum destination = GL_ONE_MINUS_SRC_ALPHA;
    std::vector<engine::Quad> quads;
};

// The practical limit: the same field drawn with the fewest GL calls by hand, two texture
// binds and two draw calls, vertices uploaded every frame as a moving field needs.
class HandWrittenLoop {
public:
    explicit HandWrittenLoop(const FieldQuads& field);
    // Without a field of its own: only drawRuns().
    HandWrittenLoop();
    ~HandWrittenLoop();
    HandWrittenLoop(const HandWrittenLoop&) = delete;
    HandWrittenLoop& operator=(const HandWrittenLoop&) = delete;

    void drawFrame();
    // One bind, one blend function and one draw call a run, on a cleared frame.
    void drawRuns(const engine::Size& framePixels, const engine::Size& visiblePoints,
                  const std::vector<QuadRun>& runs);

private:
    void beginFrame(const engine::Size& framePixels, const engine::Size& visiblePoints);
    void drawQuads(GLuint texture, const engine::Quad* quads, int count);

    const FieldQuads* field = nullptr;
    GLuint program = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint backgroundTexture = 0;
    GLuint atlas = 0;
    GLint transform = -1;
};

}  // namespace bench
