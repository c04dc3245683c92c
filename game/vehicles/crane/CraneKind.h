#pragma once
// The tower crane: worked in place from its hold-button panel, watched through its own task camera.
#include "game/vehicles/VehicleKind.h"

namespace gw {

VehicleKind craneKind();

} // namespace gw
