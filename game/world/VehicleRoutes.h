#pragma once
// The navigation areas the worlds mark, and what a vehicle's route pays for them: a route keeps to
// the streets and crosses a pavement only where going round would be ten times as far. People's
// routes weigh every area alike.
#include "engine/nav/NavAreaCosts.h"

namespace gw {

/// The area of the city blocks' pavements (NavMeshArea in the block prefab).
constexpr int kPavementArea = 1;
constexpr float kPavementCostForVehicles = 10.0f;

inline const NavAreaCosts& vehicleRouteCosts() {
    static const NavAreaCosts costs = [] {
        NavAreaCosts c;
        c.perMetre[kPavementArea] = kPavementCostForVehicles;
        return c;
    }();
    return costs;
}

} // namespace gw
