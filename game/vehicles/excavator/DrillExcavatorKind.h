#pragma once
// The drilling excavator: driven like any tracked vehicle, with its drill boom worked from two hold
// buttons shown beside the driving controls; lowered, the drill breaks up the piles it is driven into.
#include "game/vehicles/VehicleKind.h"

namespace gw {

VehicleKind drillExcavatorKind();

} // namespace gw
