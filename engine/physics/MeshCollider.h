#pragma once
// A triangle mesh: level geometry such as ramps and terrain. Triangles face the side from which their
// corners run clockwise (the numeric cross product (b - a) x (c - a) points out of the face).
// On a Rigidbody (which moves) the mesh's convex hull is used.
#include <vector>

#include "engine/physics/Collider.h"

namespace gw {

class MeshCollider : public Collider {
public:
    const std::vector<Vec3>& vertices() const { return vertices_; }
    /// Three vertex indices per triangle.
    const std::vector<int>& triangles() const { return triangles_; }
    /// Use the convex hull of the vertices.
    bool convex() const { return convex_; }

    void setMesh(std::vector<Vec3> verts, std::vector<int> tris);
    void setVertices(std::vector<Vec3> verts);
    void setTriangles(std::vector<int> tris);
    void setConvex(bool convex);

    ShapeDesc shape() const override;
    bool shapeDiffers(const ShapeDesc& applied) const override;
    static void reflect(TypeBuilder<MeshCollider>& t);

private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

} // namespace gw
