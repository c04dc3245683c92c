#pragma once
#include <memory>

#include "game/play/VehicleSkill.h"

namespace gw {

/// The bot drives the truck along the route to the level's finish zone.
std::unique_ptr<VehicleSkill> makeTruckSkill();

} // namespace gw
