#include "engine/vehicle/CameraPullIn.h"

#include "engine/physics/PhysicsWorld.h"

namespace gw {

Vec3 CameraPullIn::place(PhysicsWorld* physics, Vec3 watched, Vec3 wanted, float dt) {
    const Vec3 way = wanted - watched;
    const float length = glm::length(way);
    float clear = 1.0f;
    if (physics && length > nearest) {
        const Vec3 along = way / length;
        Vec3 side = glm::cross(Vec3(0.0f, 1.0f, 0.0f), along);
        side = glm::length(side) > 1e-4f ? glm::normalize(side) : Vec3(1.0f, 0.0f, 0.0f);
        const Vec3 up = glm::cross(along, side);
        const Vec3 offsets[] = {Vec3(0.0f), side * spread, -side * spread, up * spread, -up * spread};
        for (const Vec3& offset : offsets) {
            // From a point of the machine to the camera: how far along the camera's own line the
            // obstacle stands. A point beside the watched one that lies beyond a surface (below the
            // ground the machine stands on, when it is lower than the spread) is not in the open,
            // and the ground it would look up through is not in the way.
            RaycastHit hit;
            if (offset != Vec3(0.0f) && physics->raycastStatic(watched, offset, hit, spread)) continue;
            const Vec3 from = watched + offset;
            const Vec3 to = wanted - from;
            if (physics->raycastStatic(from, to, hit, glm::length(to) + margin)) {
                const float at = glm::dot(hit.point - watched, along);
                clear = std::min(clear, std::max(at - margin, nearest) / length);
            }
        }
    }
    if (!placed_)
        share_ = clear;
    else
        share_ += (clear - share_) * clamp01((clear < share_ ? pullIn : letOut) * dt);
    placed_ = true;
    return watched + way * share_;
}

} // namespace gw
