/*
 * Turns a component's box into world bounds and hands them to the geometry being baked.
 */
#include "engine/nav/NavMeshArea.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavGeometry.h"

namespace gw {

void NavMeshArea::addTo(NavGeometry& geometry) const {
    const Transform& t = transform();
    Vec3 lo(0.0f), hi(0.0f);
    for (int i = 0; i < 8; ++i) {
        Vec3 corner = center + 0.5f * size * Vec3((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
        Vec3 w = t.transformPoint(corner);
        // The first corner seeds both bounds; starting from the zeros above would stretch the box
        // to the world origin.
        lo = i ? glm::min(lo, w) : w;
        hi = i ? glm::max(hi, w) : w;
    }
    geometry.addAreaBox(lo, hi, area);
}

void NavMeshArea::reflect(TypeBuilder<NavMeshArea>& t) {
    t.name("NavMeshArea");
    t.field("area", &NavMeshArea::area);
    t.field("size", &NavMeshArea::size);
    t.field("center", &NavMeshArea::center);
}

} // namespace gw
