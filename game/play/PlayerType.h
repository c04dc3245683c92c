#pragma once
// The vehicle kind a level is played with. The values below are the kinds the game was designed
// with, and keep their numbers; a kind added since takes its value from the kind registry
// (VehicleKinds) when its row is registered, so adding one edits nothing here.
#include <cstdint>

namespace gw {

enum class PlayerType : std::int32_t {
    fork = 0,
    truck = 1,
    crane = 2,
    bulldozer = 3,
    excavator = 4,
    dumper = 5,
    mixer = 6,
    roller = 7,
    pathPainter = 8,
};

/// The first value the registry hands a kind added since; levels store their kind by name, so these
/// values are never written down.
inline constexpr int kFirstRegisteredPlayerType = 9;
/// A row that leaves its type to the registry.
inline constexpr PlayerType kPlayerTypeFromRegistry = static_cast<PlayerType>(-1);

} // namespace gw
