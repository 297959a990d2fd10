/*
 * Draws textured quads with a minimal GLES2 program, as a yardstick for the engine's renderer. The
 * constructors need a current GL context and set up the program, a fixed index buffer and a vertex
 * buffer. A frame then sets its shared state once in beginFrame(), and drawQuads() uploads and
 * draws one batch at a time. drawFrame() needs the constructor that takes a field, while
 * drawRuns() takes textures owned by its caller.
 */
#include "bench/HandWrittenLoop.h"

#include <cstddef>
#include <vector>

namespace bench {

namespace {

// Enough for any frame of the game: 16-bit indices reach 16384 quads.
constexpr int kMostQuads = 8192;

// `m` holds the scale in xy and the offset in zw, which is all that is needed to take points to
// clip space.
const char* const kVertex =
    "attribute vec2 p; attribute vec4 c; attribute vec2 t; uniform vec4 m;"
    "varying lowp vec4 vc; varying mediump vec2 vt;"
    "void main() { gl_Position = vec4(p * m.xy + m.zw, 0.0, 1.0); vc = c; vt = t; }";
const char* const kFragment =
    "varying lowp vec4 vc; varying mediump vec2 vt; uniform sampler2D s;"
    "void main() { gl_FragColor = vc * texture2D(s, vt); }";

GLuint shader(GLenum type, const char* source) {
    GLuint name = glCreateShader(type);
    glShaderSource(name, 1, &source, nullptr);
    glCompileShader(name);
    return name;
}

GLuint texture(const engine::Texture2D& picture) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // No mipmaps are uploaded, and the default minifying filter would need them, leaving the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.pixelsWide(), picture.pixelsHigh(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture.pixels().data());
    return name;
}

}  // namespace

// The delegated constructor makes the program and buffers first. Only the address of `quads` is
// kept, so the field must outlive this loop.
HandWrittenLoop::HandWrittenLoop(const FieldQuads& quads) : HandWrittenLoop() {
    field = &quads;
    backgroundTexture = texture(*field->backgroundTexture);
    atlas = texture(*field->atlas);
}

HandWrittenLoop::HandWrittenLoop() {
    const GLuint vertex = shader(GL_VERTEX_SHADER, kVertex);
    const GLuint fragment = shader(GL_FRAGMENT_SHADER, kFragment);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at link time, so they are bound before it; beginFrame()
    // relies on the numbers 0, 1 and 2.
    glBindAttribLocation(program, 0, "p");
    glBindAttribLocation(program, 1, "c");
    glBindAttribLocation(program, 2, "t");
    glLinkProgram(program);
    // The program keeps attached shaders alive, so these are freed together with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    transform = glGetUniformLocation(program, "m");

    std::vector<GLushort> indices;
    // Two triangles share the diagonal between corners 1 and 2: quad 1 gives 4, 5, 6 and 5, 7, 6.
    // The highest index is 8191 * 4 + 3 = 32767, which fits 16 bits.
    for (GLushort q = 0; q < kMostQuads; ++q)
        for (GLushort corner : {0, 1, 2, 1, 3, 2})
            indices.push_back(static_cast<GLushort>(q * 4 + corner));
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer);
}

HandWrittenLoop::~HandWrittenLoop() {
    glDeleteProgram(program);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    // Without a field both texture names are 0, which GL ignores when deleting.
    glDeleteTextures(1, &backgroundTexture);
    glDeleteTextures(1, &atlas);
}

void HandWrittenLoop::drawFrame() {
    beginFrame(field->framePixels, field->visiblePoints);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The background goes first because the sprites blend over what is already there.
    drawQuads(backgroundTexture, &field->background, 1);
    drawQuads(atlas, field->sprites.data(), static_cast<int>(field->sprites.size()));
}

void HandWrittenLoop::drawRuns(const engine::Size& framePixels, const engine::Size& visiblePoints,
                               const std::vector<QuadRun>& runs) {
    beginFrame(framePixels, visiblePoints);
    for (const QuadRun& run : runs) {
        glBlendFunc(run.source, run.destination);
        drawQuads(run.texture, run.quads.data(), static_cast<int>(run.quads.size()));
    }
}

void HandWrittenLoop::beginFrame(const engine::Size& framePixels,
                                 const engine::Size& visiblePoints) {
    glViewport(0, 0, static_cast<GLsizei>(framePixels.width),
               static_cast<GLsizei>(framePixels.height));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glUseProgram(program);
    const float scale = framePixels.height / visiblePoints.height;
    // On a 1280 x 720 frame showing 320 points of height, a point is 2.25 pixels. The x factor is
    // 4.5 / 1280 and the y factor 2 / 320, so y = 0 maps to -1 and y = 320 to 1.
    glUniform4f(transform, 2 * scale / framePixels.width, 2 / visiblePoints.height, -1, -1);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(engine::Vertex));
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    // Each pointer remembers the array buffer bound at this moment, so the vertex buffer has to be
    // bound above. The offsets are two floats of position, four colour bytes, then two floats of
    // texture coordinates; colours are normalised, so 255 reads as 1.0.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
}

void HandWrittenLoop::drawQuads(GLuint picture, const engine::Quad* quads, int count) {
    glBindTexture(GL_TEXTURE_2D, picture);
    // Replaces the buffer's whole storage, so a draw still using the previous batch keeps its
    // data; the attribute pointers stay valid because the buffer name is the same.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(engine::Quad)), quads,
                 GL_STREAM_DRAW);
    // `count` must not exceed kMostQuads, where the indices end. The null pointer means offset 0
    // in the bound index buffer; 120 sprites use 720 indices.
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace bench
