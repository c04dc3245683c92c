#pragma once
// The road painter: driven with the driving panel alone, its nozzle paints the road's marking
// segments as it passes over them.
#include "game/vehicles/VehicleKind.h"

namespace gw {

VehicleKind painterKind();

} // namespace gw
