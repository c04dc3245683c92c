#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace gw {

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.name("BoxCollider");
    reflectCommon(t);
    t.field("size", &BoxCollider::size);
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    t.name("SphereCollider");
    reflectCommon(t);
    t.field("radius", &SphereCollider::radius);
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    t.name("CapsuleCollider");
    reflectCommon(t);
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

ShapeDesc MeshCollider::shape() const {
    std::vector<std::uint32_t> idx;
    idx.reserve(triangles.size());
    for (int i : triangles)
        idx.push_back(i < 0 ? 0xffffffffu : static_cast<std::uint32_t>(i));
    return ShapeDesc::mesh(vertices, std::move(idx), convex);
}

bool MeshCollider::shapeDiffers(const ShapeDesc& a) const {
    if (a.kind != ShapeDesc::Kind::Mesh || a.convex != convex) return true;
    if (a.vertices.size() != vertices.size() || a.indices.size() != triangles.size()) return true;
    return !vertices.empty() &&
           (a.vertices.front() != vertices.front() || a.vertices.back() != vertices.back());
}

void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) {
    t.name("MeshCollider");
    reflectCommon(t);
    t.field("vertices", &MeshCollider::vertices);
    t.field("triangles", &MeshCollider::triangles);
    t.field("convex", &MeshCollider::convex);
}

} // namespace gw
