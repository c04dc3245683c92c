#pragma once
// A path as data: waypoints in order. They are `points` (in the path object's own space) or, when
// that list is empty, the positions of the path object's children in child order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class WaypointPath : public Component {
public:
    std::vector<Vec3> points;

    int waypointCount() const;
    /// World position of waypoint `i` (clamped into range); the object's own position when empty.
    Vec3 waypoint(int i) const;

    static void reflect(TypeBuilder<WaypointPath>& t);
};

} // namespace gw
