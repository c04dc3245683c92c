#pragma once
// The geometry of one collider, in the collider's own space, before the object's scale.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace gw {

struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    /// Box: half the size along each axis.
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    /// Sphere and capsule radius.
    float radius = 0.5f;
    /// Capsule: total height including both caps (at least 2 * radius).
    float height = 2.0f;
    /// Capsule: the axis its height runs along (0 X, 1 Y, 2 Z).
    int direction = 1;
    /// Mesh: triangle list (three indices per triangle).
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    /// Mesh: use the convex hull of the vertices instead of the triangles (needed on dynamic bodies).
    bool convex = false;
    /// The object's world scale, applied to the geometry above.
    Vec3 scale{1.0f, 1.0f, 1.0f};

    static ShapeDesc box(Vec3 halfExtents) {
        ShapeDesc s;
        s.kind = Kind::Box;
        s.halfExtents = halfExtents;
        return s;
    }
    static ShapeDesc sphere(float radius) {
        ShapeDesc s;
        s.kind = Kind::Sphere;
        s.radius = radius;
        return s;
    }
    static ShapeDesc capsule(float radius, float height, int direction = 1) {
        ShapeDesc s;
        s.kind = Kind::Capsule;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        return s;
    }
    static ShapeDesc mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices,
                          bool convex = false) {
        ShapeDesc s;
        s.kind = Kind::Mesh;
        s.vertices = std::move(vertices);
        s.indices = std::move(indices);
        s.convex = convex;
        return s;
    }
};

} // namespace gw
