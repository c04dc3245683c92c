#pragma once
// The bulldozer: its blade is worked from a hold-button panel after the engine starts; lowered, the
// bulldozer is driven into the level's mud piles.
#include "game/vehicles/VehicleKind.h"

namespace gw {

VehicleKind bulldozerKind();

} // namespace gw
