#pragma once
// The road roller: it drives over the level's patches of fresh concrete and its drum presses each one
// flat; the level counts the pressed patches toward its clearing goal.
#include "game/vehicles/VehicleKind.h"

namespace gw {

VehicleKind rollerKind();

} // namespace gw
