#pragma once
#include <memory>

#include "game/play/VehicleSkill.h"

namespace gw {

/// The bot drives the painter's nozzle over every marking segment still faint, nearest first.
std::unique_ptr<VehicleSkill> makePainterSkill();

} // namespace gw
