#pragma once
// The concrete mixer truck: it drives to its work place, parks there, and swings its chute with the
// panel's slider to pour concrete into the level's pits.
#include "game/vehicles/VehicleKind.h"

namespace gw {

VehicleKind mixerKind();

} // namespace gw
