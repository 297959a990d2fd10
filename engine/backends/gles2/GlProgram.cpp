/*
 * Turns a pair of shader sources into a linked GL program. Both compiling and linking check their
 * status, log the driver's message through infoLog on failure, delete what they made and give 0. A
 * GL context must be current.
 */
#include "GlProgram.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing null and is 0 when there is no log; one byte is
    // kept even then.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    // Going through c_str() ends the string at the first null, which drops the terminator from its
    // length.
    return text.c_str();
}

GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    log("GLES2: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
        infoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLuint linkProgram(const char* vertexSource, const char* fragmentSource,
                   const char* const* attributes, int attributeCount) {
    GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    // Checked only after both were compiled, so one run logs the errors of both. GL ignores
    // deleting shader 0.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect at the next link, so they must be bound before it; attributes[i] gets
    // location i.
    for (int i = 0; i < attributeCount; ++i)
        glBindAttribLocation(program, static_cast<GLuint>(i), attributes[i]);
    glLinkProgram(program);
    // Attached shaders are only marked here and go away together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    log("GLES2: shader program does not link: %s", infoLog(program, true).c_str());
    glDeleteProgram(program);
    return 0;
}

}  // namespace engine
