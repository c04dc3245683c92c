/*
 * Compiles a vertex and a fragment shader, links them into one GL program that lives as long as
 * the object, and sets its uniforms by name. A build failure throws with the driver's log, after
 * the GL objects made so far are deleted. The setters write to whichever program is current, so
 * this one must be in use first.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/render/ShaderDialect.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace gw {

namespace {

GLuint compile(const std::string& name, GLenum type, const char* written) {
    const std::string text = ShaderDialect::forThisPlatform(written);
    const char* source = text.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so the log reads as an empty string when the driver reports
        // length 0.
        std::vector<char> log(std::size_t(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log.data());
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    // The vertex shader has no other owner yet, so a failing fragment shader must release it here.
    try {
        fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect only at link time; fixing them gives each program the same attribute
    // slots.
    glBindAttribLocation(program_, 0, "aPosition");
    glBindAttribLocation(program_, 1, "aNormal");
    glBindAttribLocation(program_, 2, "aUv");
    glBindAttribLocation(program_, 3, "aColor");
    glLinkProgram(program_);
    // Only marks them: GL keeps attached shaders until the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::size_t(std::max(length, 1)));
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        // A throwing constructor never reaches the destructor, so the program is deleted here.
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error(name + " shader program does not link: " + log.data());
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint ShaderProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, uniform);
    // A name the program lacks is cached as -1, which glUniform calls silently ignore.
    locations_.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::set(const char* uniform, const glm::mat4& m) {
    // No transpose: glm stores columns first, as GL expects.
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::set(const char* uniform, const glm::mat3& m) {
    glUniformMatrix3fv(location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace gw
