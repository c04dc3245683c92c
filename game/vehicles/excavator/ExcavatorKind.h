#pragma once
// The excavator: driven to its work spot, parked there by the level, then worked joint by joint from
// its slider panel through the level's chain of hand-over zones.
#include "game/vehicles/VehicleKind.h"

namespace gw {

VehicleKind excavatorKind();

} // namespace gw
