#pragma once
// What a path pays per metre for crossing each area type of the navigation mesh, against 1 for
// ordinary ground (area 0). A query with costs prefers cheaper areas where the way round is short
// enough; one without them treats every area alike.
#include <array>

namespace gw {

struct NavAreaCosts {
    static constexpr int kAreas = 32;
    std::array<float, kAreas> perMetre;
    NavAreaCosts() { perMetre.fill(1.0f); }
};

} // namespace gw
