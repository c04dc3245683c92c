#pragma once
// The dumper: driven loaded to its unloading spot, parked there by the level, then tipped and
// emptied from its two-slider panel.
#include "game/vehicles/VehicleKind.h"

namespace gw {

VehicleKind dumperKind();

} // namespace gw
