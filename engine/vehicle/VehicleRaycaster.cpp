#include "engine/vehicle/VehicleRaycaster.h"

namespace gw {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    Vec3 a(from.x(), from.y(), from.z()), b(to.x(), to.y(), to.z());
    float length = glm::distance(a, b);
    if (length <= 0.0f) return nullptr;
    auto hit = scene_.raycast(a, b - a, length, false, self_);
    if (!hit) return nullptr;
    result.m_hitPointInWorld = btVector3(hit->point.x, hit->point.y, hit->point.z);
    result.m_hitNormalInWorld = btVector3(hit->normal.x, hit->normal.y, hit->normal.z);
    result.m_distFraction = hit->distance / length;
    // Bullet only asks whether something was hit; it then pushes against the world.
    return this;
}

} // namespace gw
