#pragma once
#include <memory>

#include "game/play/VehicleSkill.h"

namespace gw {

/// The bot drives the excavator to its marked work spot, then works the one usable slider the way
/// its hint points, zone by zone, with the slider's keys.
std::unique_ptr<VehicleSkill> makeExcavatorSkill();

} // namespace gw
