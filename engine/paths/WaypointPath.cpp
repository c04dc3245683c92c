/*
 * Resolves waypoints to world positions from the point list or the child objects.
 */
#include "engine/paths/WaypointPath.h"

#include <algorithm>

namespace gw {

int WaypointPath::waypointCount() const {
    return points.empty() ? transform().childCount() : static_cast<int>(points.size());
}

Vec3 WaypointPath::waypoint(int i) const {
    int n = waypointCount();
    // Has to come before the clamp, whose upper bound would be -1 on an empty path.
    if (n == 0) return transform().position();
    i = std::clamp(i, 0, n - 1);
    if (!points.empty()) return transform().transformPoint(points[static_cast<std::size_t>(i)]);
    return transform().getChild(i)->position();
}

void WaypointPath::reflect(TypeBuilder<WaypointPath>& t) {
    t.name("WaypointPath");
    t.field("points", &WaypointPath::points);
}

} // namespace gw
