#pragma once
#include <memory>

#include "game/play/VehicleSkill.h"

namespace gw {

/// The bot works the crane from its panel: it follows the lesson's pointing hints, then brings the
/// hook over each hook target the level shows and lowers it in, holding one button at a time.
std::unique_ptr<VehicleSkill> makeCraneSkill();

} // namespace gw
