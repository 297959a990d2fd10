#include "engine/backends/gles2/Gles2Renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "GlProgram.h"
#include "GlTexture.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Quads go to GL as they are: the vertex layout is the attribute layout.
static_assert(sizeof(Vertex) == 20, "vertex layout");
static_assert(offsetof(Vertex, color) == 8, "vertex layout");
static_assert(offsetof(Vertex, texCoord) == 12, "vertex layout");
static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "quad layout");

// 16-bit indices address at most 65536 vertices per draw call.
constexpr std::size_t kMaxQuadsPerDraw = 16384;

const char* const kAttributes[] = {"a_position", "a_color", "a_texCoord"};

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_transform;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kFragmentShader = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

GLenum glFactor(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

std::vector<GLushort> quadIndices() {
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuadsPerDraw * 6);
    for (std::size_t quad = 0; quad < kMaxQuadsPerDraw; ++quad) {
        auto first = static_cast<GLushort>(quad * 4);
        // Corners: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
        for (int corner : {0, 1, 2, 1, 3, 2})
            indices.push_back(static_cast<GLushort>(first + corner));
    }
    return indices;
}

}  // namespace

std::unique_ptr<Gles2Renderer> Gles2Renderer::create() {
    std::unique_ptr<Gles2Renderer> renderer(new Gles2Renderer());
    if (!renderer->createDeviceObjects()) return nullptr;
    return renderer;
}

Gles2Renderer::~Gles2Renderer() { letGoOfDeviceObjects(true); }

void Gles2Renderer::letGoOfDeviceObjects(bool deleteThem) {
    Texture2D::forEachBoundTo(*this, [this, deleteThem](Texture2D& texture) {
        if (deleteThem) releaseTexture(texture);
        texture.unbindFromRenderer();
    });
    if (deleteThem) {
        glDeleteProgram(program);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteTextures(1, &whiteTexture);
    }
    program = vertexBuffer = indexBuffer = whiteTexture = 0;
    pending.clear();
}

// A destroyed context's handle may come back for a new one, so the handle alone does not
// prove that the objects survived: the program must still be ours.
bool Gles2Renderer::objectsLiveInCurrentContext() const {
    return program && builtIn != EGL_NO_CONTEXT && eglGetCurrentContext() == builtIn &&
           glIsProgram(program) == GL_TRUE &&
           glGetUniformLocation(program, "u_transform") == transformLocation;
}

bool Gles2Renderer::createDeviceObjects() {
    if (!glGetString(GL_VERSION)) {
        log("GLES2: no graphics context is current; the renderer has nothing to draw with");
        return false;
    }
    program = linkProgram(kVertexShader, kFragmentShader, kAttributes, 3);
    if (!program) return false;
    builtIn = eglGetCurrentContext();
    transformLocation = glGetUniformLocation(program, "u_transform");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    std::vector<GLushort> indices = quadIndices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    whiteTexture = createWhiteTexture();

    GLint deviceMaxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &deviceMaxSide);
    if (deviceMaxSide > 0)
        Texture2D::setMaxSide(
            std::min(Texture2D::kDefaultMaxSide, static_cast<int>(deviceMaxSide)));
    return true;
}

bool Gles2Renderer::reloadResources() {
    // A host may report a surface again on a context that lives on: its objects are deleted
    // before new ones replace them. After a real loss the old names died with the old context,
    // and deleting them could hit new objects: they are only forgotten.
    letGoOfDeviceObjects(objectsLiveInCurrentContext());
    if (createDeviceObjects()) return true;
    log("GLES2: the renderer could not be rebuilt after the graphics context was lost; "
        "nothing is drawn until it is");
    return false;
}

void Gles2Renderer::prepareTexture(Texture2D& texture) {
    // Without a context the texture waits for its first draw after a rebuild.
    if (program) textureName(&texture);
}

void Gles2Renderer::releaseTexture(Texture2D& texture) {
    const GLuint name = texture.backendName();
    glDeleteTextures(1, &name);
}

void Gles2Renderer::beginFrame(const Size& framePixels, const Size& visiblePoints,
                               const Color4F& clearColor) {
    drawCalls = 0;
    if (!program) return;
    blendKnown = false;
    pending.clear();
    if (presentation.width > 0 && presentation.height > 0) {
        // The bars first, over the whole surface; then only the frame's rectangle is touched.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, presentation.surfaceWidth, presentation.surfaceHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(presentation.x, presentation.y, presentation.width, presentation.height);
        glViewport(presentation.x, presentation.y, presentation.width, presentation.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, static_cast<GLsizei>(framePixels.width),
                   static_cast<GLsizei>(framePixels.height));
    }
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // negative scales mirror quads and turn their winding
    glEnable(GL_BLEND);

    glUseProgram(program);
    // An empty frame (no view yet) draws nothing; only keep the numbers finite.
    const float frameWidth = std::max(framePixels.width, 1.0f);
    const float frameHeight = std::max(framePixels.height, 1.0f);
    const float visibleHeight = std::max(visiblePoints.height, 1.0f);
    const float scale = frameHeight / visibleHeight;
    glUniform4f(transformLocation, 2.0f * scale / frameWidth, 2.0f / visibleHeight, -1.0f, -1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
}

void Gles2Renderer::drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads,
                              std::size_t count) {
    if (count == 0 || !program) return;
    if (!pending.empty() && (texture != pendingTexture || blend != pendingBlend)) flush();
    pendingTexture = texture;
    pendingBlend = blend;
    pending.insert(pending.end(), quads, quads + count);
}

void Gles2Renderer::endFrame() { flush(); }

void Gles2Renderer::flush() {
    if (pending.empty()) return;
    const GLuint texture = textureName(pendingTexture);
    if (texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        applyBlend(pendingBlend);
        for (std::size_t first = 0; first < pending.size(); first += kMaxQuadsPerDraw) {
            std::size_t count = std::min(kMaxQuadsPerDraw, pending.size() - first);
            flushChunk(pending.data() + first, count);
        }
    }
    pending.clear();
}

void Gles2Renderer::flushChunk(const Quad* quads, std::size_t count) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Quad)), quads,
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls;
}

// 0 when the texture cannot be drawn (its pixels could not come back): its quads are skipped.
GLuint Gles2Renderer::textureName(Texture2D* texture) {
    if (!texture) return whiteTexture;
    if (texture->boundRenderer() == this) return texture->backendName();
    const std::vector<std::uint8_t>* pixels = texture->pixelsForUpload();
    if (!pixels) return 0;
    // A texture still bound to another renderer moves here; its old name stays in the other
    // renderer's context until that goes.
    const GLuint name = createTexture(texture->pixelsWide(), texture->pixelsHigh(), pixels->data(),
                                      texture->pixelFormat());
    texture->bindToRenderer(*this, name);
    return name;
}

void Gles2Renderer::applyBlend(const BlendFunc& blend) {
    if (blendKnown && blend == currentBlend) return;
    glBlendFunc(glFactor(blend.src), glFactor(blend.dst));
    currentBlend = blend;
    blendKnown = true;
}

}  // namespace engine
