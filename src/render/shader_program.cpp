/*
 * Builds a program in one constructor: compile both stages, link, drop the shader objects. A
 * failure throws with the driver's log, and since a throwing constructor never reaches its
 * destructor, each error path first deletes the GL objects made so far.
 */
#include "shader_program.h"

#include <vector>

namespace pawvane::render {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The driver's length counts the terminator and is 0 without a log; one zeroed byte at least
    // keeps data() a valid empty string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum stage, const std::string& source, const char* name) {
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is copied out before the delete.
        const std::string log = InfoLog(s, false);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader '") + name + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return s;
}

} // namespace

ShaderProgram::ShaderProgram(const ShaderPair& shader, ShaderDialect dialect) {
    const GLuint vs =
        Compile(GL_VERTEX_SHADER, Source(shader, ShaderStage::Vertex, dialect), shader.name);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, Source(shader, ShaderStage::Fragment, dialect),
                     shader.name);
    } catch (...) {
        // Covers a failure in building the source text as well as in compiling it.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader '") + shader.name + "' does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

} // namespace pawvane::render
