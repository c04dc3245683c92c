#pragma once
// CPU-side geometry in the game's frame (X right, Y up, Z forward). Triangles are wound so that
// cross(b - a, c - a) points out of the surface; the GPU side turns that into its own front-face rule.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace gw {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Radius of a sphere around the origin that holds every vertex; used for culling.
    float boundingRadius() const;
};

} // namespace gw
