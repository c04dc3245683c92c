#pragma once
// The truck: it drives its load to the level's finish zone with the driving panel alone.
#include "game/vehicles/VehicleKind.h"

namespace gw {

VehicleKind truckKind();

} // namespace gw
