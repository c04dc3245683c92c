#pragma once
// A triangle mesh: level geometry such as ramps and terrain. Triangles face the side from which their
// corners run clockwise (the numeric cross product (b - a) x (c - a) points out of the face).
// On a Rigidbody (which moves) the mesh's convex hull is used. Replace the vectors (or call setMesh)
// to change the mesh at run time; edits inside them of the same size are not noticed.
#include <vector>

#include "engine/physics/Collider.h"

namespace gw {

class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    /// Three vertex indices per triangle.
    std::vector<int> triangles;
    /// Use the convex hull of the vertices.
    bool convex = false;

    void setMesh(std::vector<Vec3> verts, std::vector<int> tris) {
        vertices = std::move(verts);
        triangles = std::move(tris);
    }
    ShapeDesc shape() const override;
    bool shapeDiffers(const ShapeDesc& applied) const override;
    static void reflect(TypeBuilder<MeshCollider>& t);
};

} // namespace gw
