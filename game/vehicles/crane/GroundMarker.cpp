/*
 * Drops a ray from the target onto static geometry and moves this object to the hit in lateUpdate.
 * groundBelow keeps no state, so HookHeightText uses the same query for its readout.
 */
#include "game/vehicles/crane/GroundMarker.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

namespace {
// Counted from the raised start of the ray, so it ends 199.9 below the given point.
constexpr float kReach = 200.0f;
} // namespace

std::optional<Vec3> GroundMarker::groundBelow(World& world, Vec3 point) {
    auto* physics = world.service<PhysicsWorld>();
    RaycastHit hit;
    // From a little above, so a load standing on the ground still finds the ground under it.
    if (!physics ||
        !physics->raycastStatic(point + Vec3(0.0f, 0.1f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), hit, kReach))
        return std::nullopt;
    return hit.point;
}

void GroundMarker::lateUpdate() {
    GameObject* t = target.get();
    Transform* mark = transform().getChild(0);
    std::optional<Vec3> ground =
        t && t->activeInHierarchy() ? groundBelow(world(), t->transform().position()) : std::nullopt;
    // Switched just when the state changes. Hiding the child instead of this object keeps
    // lateUpdate running, so the mark can come back.
    if (mark && mark->gameObject().activeSelf() != ground.has_value())
        mark->gameObject().setActive(ground.has_value());
    if (ground) transform().setPosition(*ground + Vec3(0.0f, lift, 0.0f));
}

void GroundMarker::reflect(TypeBuilder<GroundMarker>& t) {
    t.name("GroundMarker");
    t.field("target", &GroundMarker::target);
    t.field("lift", &GroundMarker::lift);
}

} // namespace gw
