#pragma once
#include <memory>

#include "game/play/VehicleSkill.h"

namespace gw {

/// The bot drives the dumper to its marked unloading spot, then works the usable slider the way its
/// hint points, with the slider's keys.
std::unique_ptr<VehicleSkill> makeDumperSkill();

} // namespace gw
