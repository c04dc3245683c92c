/*
 * Finds the nearest accepted object in one pass; testing best for null lets the first one in,
 * since no distance is below the starting value of 0.
 */
#include "game/vehicles/NearestTarget.h"

#include "engine/core/World.h"

namespace gw {

GameObject* nearestTarget(World& world, Vec3 from, const std::function<bool(GameObject&)>& left) {
    GameObject* best = nullptr;
    float bestDistance = 0.0f;
    world.scene().forEachObject(
        [&](GameObject& o) {
            if (!left(o)) return;
            float distance = groundDistance(o.transform().position(), from);
            if (!best || distance < bestDistance) best = &o, bestDistance = distance;
        },
        false);
    return best;
}

} // namespace gw
