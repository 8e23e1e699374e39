/*
 * Compiles a vertex and a fragment shader, links them and hands the program to an owning object. A
 * failure at either stage frees the GL objects made so far and reports the driver's log with the
 * program's name. Building, looking up uniforms and destruction need the context to be current.
 */
#include "engine/gl/gl_program.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::gl {

namespace {

// The reported length includes the closing zero, and is 0 when there is no log; the buffer then
// still holds one zero, which reads as an empty string.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, which is no valid shader name; the log is read before the shader is
// deleted.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                                            std::string& error) {
    std::string stageError;
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
    // The fragment shader is skipped after a vertex failure, so stageError keeps the first
    // message.
    GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError) : 0;
    if (vertex == 0 || fragment == 0) {
        // Deleting shader 0 is silently ignored, so this also fits a failed vertex stage.
        glDeleteShader(vertex);
        error = std::string("compiling the ") + name + " program's " + stageError;
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here and go when the program does, so the program is left
    // as their sole holder.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string("linking the ") + name + " program: " + ProgramLog(program);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// Gives -1 for a name the linked program does not use, such as a uniform optimised away; glUniform
// calls ignore that location.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace engine::gl
