#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace gw {

/// An axis-aligned rectangle; y points up.
struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    /// Edges count as inside, so two abutting controls both own their shared edge; the top-most wins.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    /// The point at normalised coordinates (0,0 = min corner, 1,1 = max corner).
    Vec2 pointAt(Vec2 normalized) const { return min + (max - min) * normalized; }
};

} // namespace gw
