/*
 * Owns one vertex array with its vertex and index buffers, and draws them as indexed triangles.
 * The attribute layout is recorded once at construction; after that update() only replaces buffer
 * contents and draw() only binds the vertex array. Every call, the destructor included, needs the
 * OpenGL context current.
 */
#include "engine/render/GpuMesh.h"

#include <cstddef>

namespace gw {

// Starts empty: the index count is 0, so draw() does nothing until the first update().
GpuMesh::GpuMesh() : dynamic_(true) {
    create();
}

GpuMesh::GpuMesh(const MeshData& data, bool dynamic) : dynamic_(dynamic) {
    create();
    update(data);
}

// The vertex array must be bound first, because it records the index buffer binding and, for each
// attribute, the vertex buffer bound at that moment. Locations 0 to 3 are position, normal, uv and
// color, and shaders must declare their inputs to match.
void GpuMesh::create() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Binding the vertex array also selects its index buffer, which the index upload below relies on.
void GpuMesh::update(const MeshData& data) {
    glBindVertexArray(vao_);
    GLenum usage = dynamic_ ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    std::size_t vbytes = data.vertices.size() * sizeof(MeshVertex);
    // Capacities count elements, not bytes, and a dynamic mesh never shrinks. After 100 vertices,
    // an update with 40 overwrites the front of the buffer and keeps capacity 100; one with 150
    // reallocates. A static mesh reallocates on every update.
    if (data.vertices.size() > vertexCapacity_ || !dynamic_) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbytes), data.vertices.data(), usage);
        vertexCapacity_ = data.vertices.size();
    } else if (vbytes) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), data.vertices.data());
    }
    std::size_t ibytes = data.indices.size() * sizeof(std::uint32_t);
    if (data.indices.size() > indexCapacity_ || !dynamic_) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ibytes), data.indices.data(), usage);
        indexCapacity_ = data.indices.size();
    } else if (ibytes) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), data.indices.data());
    }
    glBindVertexArray(0);
    // Leftover indices beyond the new count stay in the buffer but are not drawn.
    indexCount_ = GLsizei(data.indices.size());
    boundingRadius_ = data.boundingRadius();
}

void GpuMesh::draw() const {
    if (indexCount_ == 0) return;
    glBindVertexArray(vao_);
    // The null pointer means offset 0 in the index buffer held by the vertex array.
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace gw
