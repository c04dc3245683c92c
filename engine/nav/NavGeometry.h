#pragma once
// World-space triangles a navigation mesh is baked from. Triangles face the side from which their
// corners run clockwise (the numeric cross product (b - a) x (c - a) points out of the face); only
// faces that look up steeply enough become walkable. Area boxes mark the walkable ground inside them
// as an area type other than ordinary ground (NavMeshArea).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace gw {

class NavGeometry {
public:
    struct AreaBox {
        Vec3 min, max;
        int area;
    };
    static constexpr int kMaxArea = 31; // NavAreaCosts::kAreas - 1
    /// Walkable ground within the world-space box becomes `area` (1 to kMaxArea; others are ignored).
    void addAreaBox(Vec3 min, Vec3 max, int area);
    void addTriangle(Vec3 a, Vec3 b, Vec3 c);
    /// A box with its centre, rotation and half extents in the world.
    void addBox(Vec3 center, Quat rotation, Vec3 halfExtents);
    /// A sphere approximated by latitude and longitude bands.
    void addSphere(Vec3 center, float radius);
    /// A capsule along the local axis `direction` (0 X, 1 Y, 2 Z), total height including its caps.
    void addCapsule(Vec3 center, Quat rotation, float radius, float height, int direction);
    /// A triangle list placed by `toWorld`.
    void addMesh(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices,
                 const Mat4& toWorld);

    const std::vector<float>& vertices() const { return verts_; }
    const std::vector<int>& triangles() const { return tris_; }
    const std::vector<AreaBox>& areaBoxes() const { return boxes_; }
    int vertexCount() const { return static_cast<int>(verts_.size() / 3); }
    int triangleCount() const { return static_cast<int>(tris_.size() / 3); }
    bool empty() const { return tris_.empty(); }
    Vec3 boundsMin() const { return min_; }
    Vec3 boundsMax() const { return max_; }

private:
    int addVertex(Vec3 v);

    std::vector<float> verts_;
    std::vector<int> tris_;
    std::vector<AreaBox> boxes_;
    Vec3 min_{0.0f};
    Vec3 max_{0.0f};
};

} // namespace gw
