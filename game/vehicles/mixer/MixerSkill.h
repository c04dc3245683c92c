#pragma once
#include <memory>

#include "game/play/VehicleSkill.h"

namespace gw {

/// The bot drives the mixer to its work place, swings the chute the way the hint hand points, and
/// pours into every pit: over the pits in a sweep, or with the pour button over each nozzle pit.
std::unique_ptr<VehicleSkill> makeMixerSkill();

} // namespace gw
