#pragma once
// Geometry uploaded to the GPU: one vertex array with the MeshVertex layout.
#include "engine/render/GlApi.h"
#include "engine/render/MeshData.h"

namespace gw {

class GpuMesh {
public:
    // dynamic meshes (lines, particles) are refilled often with update().
    explicit GpuMesh(const MeshData& data, bool dynamic = false);
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void update(const MeshData& data);
    void draw() const;
    GLsizei indexCount() const { return indexCount_; }
    float boundingRadius() const { return boundingRadius_; }

private:
    void create();
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei indexCount_ = 0;
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    bool dynamic_ = false;
    float boundingRadius_ = 0;
};

} // namespace gw
