#pragma once
#include <memory>

#include "game/play/VehicleSkill.h"

namespace gw {

/// The bot holds the blade-down button while the blade panel is up, then drives the bulldozer
/// through every mud pile still standing, nearest first.
std::unique_ptr<VehicleSkill> makeBulldozerSkill();

} // namespace gw
