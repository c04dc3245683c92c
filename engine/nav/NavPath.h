#pragma once
// The result of a path computation over a navigation mesh.
#include <vector>

#include "engine/core/Math.h"

namespace gw {

enum class NavMeshPathStatus {
    /// The path reaches the destination.
    PathComplete,
    /// The destination cannot be reached; the path ends at the reachable point nearest to it.
    PathPartial,
    /// No path: the start is not on the mesh, or there is no mesh.
    PathInvalid,
};

struct NavPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    /// Start, every turn, end; empty when the path is invalid.
    std::vector<Vec3> corners;

    void clear() {
        status = NavMeshPathStatus::PathInvalid;
        corners.clear();
    }
    /// Length along the corners.
    float length() const;
};

} // namespace gw
