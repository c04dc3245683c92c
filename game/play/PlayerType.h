#pragma once
// The vehicle kind a level is played with; every level-play branch keys on it.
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
    // Appended after the first nine so that stored values keep their meaning.
    drillExcavator = 9,
};

inline constexpr int kPlayerTypeCount = 10;

} // namespace gw
