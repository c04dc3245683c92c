/*
 * Holds the setters, shape conversion and data bindings of the concrete colliders. Each setter
 * stores its value and calls shapeChanged, which marks the collider for physics to look at again;
 * the setters for single values skip this when the value is the same. The new geometry is then
 * available from shape(), and shapeDiffers() tells whether it really changed. Data goes through
 * the same setters, so loaded values are marked too.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace gw {

void BoxCollider::setSize(Vec3 size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.name("BoxCollider");
    reflectCommon(t);
    t.property<Vec3>(
        "size", [](const BoxCollider& c) { return c.size(); }, [](BoxCollider& c, Vec3 v) { c.setSize(v); });
}

void SphereCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    t.name("SphereCollider");
    reflectCommon(t);
    t.property<float>(
        "radius", [](const SphereCollider& c) { return c.radius(); },
        [](SphereCollider& c, float v) { c.setRadius(v); });
}

void CapsuleCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height == height_) return;
    height_ = height;
    shapeChanged();
}

// The value is stored as given; makeShape clamps it to 0..2 later, so 5 acts as 2 (Z).
void CapsuleCollider::setDirection(int direction) {
    if (direction == direction_) return;
    direction_ = direction;
    shapeChanged();
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    t.name("CapsuleCollider");
    reflectCommon(t);
    t.property<float>(
        "radius", [](const CapsuleCollider& c) { return c.radius(); },
        [](CapsuleCollider& c, float v) { c.setRadius(v); });
    t.property<float>(
        "height", [](const CapsuleCollider& c) { return c.height(); },
        [](CapsuleCollider& c, float v) { c.setHeight(v); });
    t.property<int>(
        "direction", [](const CapsuleCollider& c) { return c.direction(); },
        [](CapsuleCollider& c, int v) { c.setDirection(v); });
}

// Replaces both arrays before marking the collider once, so the new indices are not paired with
// the old vertices. Equal data still marks it, as nothing is compared here.
void MeshCollider::setMesh(std::vector<Vec3> verts, std::vector<int> tris) {
    vertices_ = std::move(verts);
    triangles_ = std::move(tris);
    shapeChanged();
}

void MeshCollider::setVertices(std::vector<Vec3> verts) {
    vertices_ = std::move(verts);
    shapeChanged();
}

void MeshCollider::setTriangles(std::vector<int> tris) {
    triangles_ = std::move(tris);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    if (convex == convex_) return;
    convex_ = convex;
    shapeChanged();
}

// Negative indices become 0xffffffff, larger than any real vertex count, so that addCollider's
// range check rejects them with an exception when it builds a triangle mesh. A convex hull uses
// only the vertices.
ShapeDesc MeshCollider::shape() const {
    std::vector<std::uint32_t> idx;
    idx.reserve(triangles_.size());
    for (int i : triangles_)
        idx.push_back(i < 0 ? 0xffffffffu : static_cast<std::uint32_t>(i));
    return ShapeDesc::mesh(vertices_, std::move(idx), convex_);
}

bool MeshCollider::shapeDiffers(const ShapeDesc& a) const {
    // Asked only after one of the setters ran, so the whole mesh is compared.
    if (a.kind != ShapeDesc::Kind::Mesh || a.convex != convex_) return true;
    // The size check also keeps the loop below within a.indices.
    if (a.vertices != vertices_ || a.indices.size() != triangles_.size()) return true;
    // Maps negatives just as shape() does: a stored -2 was handed over as 0xffffffff, and a plain
    // cast to 0xfffffffe would report a difference every time.
    for (std::size_t i = 0; i < triangles_.size(); ++i)
        if (a.indices[i] != (triangles_[i] < 0 ? 0xffffffffu : static_cast<std::uint32_t>(triangles_[i])))
            return true;
    return false;
}

void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) {
    t.name("MeshCollider");
    reflectCommon(t);
    t.property<std::vector<Vec3>>(
        "vertices", [](const MeshCollider& c) { return c.vertices(); },
        [](MeshCollider& c, const std::vector<Vec3>& v) { c.setVertices(v); });
    t.property<std::vector<int>>(
        "triangles", [](const MeshCollider& c) { return c.triangles(); },
        [](MeshCollider& c, const std::vector<int>& v) { c.setTriangles(v); });
    t.property<bool>(
        "convex", [](const MeshCollider& c) { return c.convex(); },
        [](MeshCollider& c, bool v) { c.setConvex(v); });
}

} // namespace gw
