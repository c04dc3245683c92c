#pragma once
#include <cstdint>

namespace gw {

/// What the next earned rewarded video pays for.
enum class RewardCallFor : std::int32_t { None = 0, Revive = 1, Daimonds = 2 };

} // namespace gw
