#pragma once
#include <memory>

#include "game/play/VehicleSkill.h"

namespace gw {

/// The bot drives the drilling excavator to every pile still standing, nearest first: it holds the
/// drill-down button on the way in, drives the lowered drill into the pile, and holds drill-up again
/// when the next pile is far off or none is left.
std::unique_ptr<VehicleSkill> makeDrillExcavatorSkill();

} // namespace gw
