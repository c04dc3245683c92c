#pragma once
#include <memory>

#include "game/play/VehicleSkill.h"

namespace gw {

/// The bot drives the forklift to the pick-up zone, works the fork lever, carries the load to the
/// drop zone and sets it down.
std::unique_ptr<VehicleSkill> makeForkliftSkill();

} // namespace gw
