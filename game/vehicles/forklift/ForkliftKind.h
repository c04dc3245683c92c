#pragma once
// The forklift: it drives to a pick-up zone, takes the load on its forks with the fork lever, and
// sets it down at the drop zone; the level counts the forklift's automatic rolls.
#include "game/vehicles/VehicleKind.h"

namespace gw {

VehicleKind forkliftKind();

} // namespace gw
