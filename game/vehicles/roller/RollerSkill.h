#pragma once
#include <memory>

#include "game/play/VehicleSkill.h"

namespace gw {

/// The bot drives the roller over every patch of fresh concrete, the nearest one first.
std::unique_ptr<VehicleSkill> makeRollerSkill();

} // namespace gw
