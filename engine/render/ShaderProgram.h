#pragma once
// A linked GLSL program with cached uniform locations.
#include "engine/render/GlApi.h"
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace gw {

class ShaderProgram {
public:
    // Throws std::runtime_error carrying the driver's log, prefixed with `name`, on a compile or link error.
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }
    GLint location(const char* uniform);
    void set(const char* uniform, int v) { glUniform1i(location(uniform), v); }
    void set(const char* uniform, float v) { glUniform1f(location(uniform), v); }
    void set(const char* uniform, glm::vec2 v) { glUniform2f(location(uniform), v.x, v.y); }
    void set(const char* uniform, glm::vec3 v) { glUniform3f(location(uniform), v.x, v.y, v.z); }
    void set(const char* uniform, glm::vec4 v) { glUniform4f(location(uniform), v.x, v.y, v.z, v.w); }
    void set(const char* uniform, const glm::mat4& m);
    void set(const char* uniform, const glm::mat3& m);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace gw
