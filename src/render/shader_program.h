// A linked GL program from a ShaderPair. Uniform() asks the driver by name, so a renderer looks
// its uniforms up once and keeps the locations.
// Needs a current GL context for its whole life.
#pragma once

#include "gl.h"
#include "shader_sources.h"

#include <stdexcept>
#include <string>

namespace pawvane::render {

class ShaderProgram {
public:
    // Throws std::runtime_error with the driver's log when a stage does not compile or link.
    explicit ShaderProgram(const ShaderPair& shader,
                           ShaderDialect dialect = ShaderDialect::Gl33Core);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    // -1 (which GL ignores) for a uniform the program lacks or optimised away.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

private:
    GLuint program_ = 0;
};

} // namespace pawvane::render
