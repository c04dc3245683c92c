#include "engine/nav/Navigation.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

Navigation& Navigation::of(World& world) {
    if (auto* n = world.service<Navigation>()) return *n;
    auto n = std::make_shared<Navigation>(world);
    world.setService<Navigation>(n);
    return *n;
}

NavGeometry Navigation::gatherGeometry(PhysicsWorld& physics) {
    NavGeometry g;
    for (Collider* c : physics.staticSolids()) {
        const Transform& t = c->transform();
        ShapeDesc s = c->shape();
        Vec3 scale = t.lossyScale();
        Vec3 abs = glm::abs(scale);
        Vec3 center = t.transformPoint(c->center());
        Quat rot = t.rotation();
        switch (s.kind) {
        case ShapeDesc::Kind::Box:
            g.addBox(center, rot, glm::abs(s.halfExtents) * abs);
            break;
        case ShapeDesc::Kind::Sphere:
            g.addSphere(center, std::abs(s.radius) * std::max({abs.x, abs.y, abs.z}));
            break;
        case ShapeDesc::Kind::Capsule: {
            int axis = std::clamp(s.direction, 0, 2);
            float across = std::max(abs[(axis + 1) % 3], abs[(axis + 2) % 3]);
            g.addCapsule(center, rot, std::abs(s.radius) * across, std::abs(s.height) * abs[axis], axis);
            break;
        }
        case ShapeDesc::Kind::Mesh:
            g.addMesh(s.vertices, s.indices, trs(center, rot, scale));
            break;
        }
    }
    return g;
}

bool Navigation::bake() {
    PhysicsWorld& physics = PhysicsWorld::of(world_);
    NavGeometry g = gatherGeometry(physics);
    bakedRevision_ = physics.staticRevision();
    baked_ = true;
    lastBake_ = world_.time().realtimeSinceStartup();
    ++bakes_;
    error_.clear();
    mesh_ = NavMeshBuilder::build(g, settings_, &error_);
    if (!mesh_) world_.log().warning(error_);
    return mesh_ != nullptr;
}

const NavMesh* Navigation::mesh() {
    PhysicsWorld& physics = PhysicsWorld::of(world_);
    if (!baked_) {
        bake();
    } else if (world_.time().realtimeSinceStartup() - lastBake_ >= minimumRebakeInterval) {
        physics.sync(); // notices colliders added, removed, moved or reshaped since the last step
        if (physics.staticRevision() != bakedRevision_) bake();
    }
    return mesh_.get();
}

bool Navigation::calculatePath(Vec3 from, Vec3 to, NavPath& out) {
    const NavMesh* m = mesh();
    if (!m) {
        out.clear();
        return false;
    }
    return m->calculatePath(from, to, out);
}

bool Navigation::samplePosition(Vec3 point, float maxDistance, Vec3& out) {
    const NavMesh* m = mesh();
    if (!m) return false;
    auto p = m->samplePosition(point, maxDistance);
    if (!p) return false;
    out = *p;
    return true;
}

} // namespace gw
