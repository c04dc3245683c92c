#pragma once
// The forklift's handling step: what the fork lever is working towards at the zone it stands in.
#include <cstdint>

namespace gw {

enum class STOPFOR : std::int32_t {
    pick = 0,
    up = 1,
    drop = 2,
    pickFromTruck = 3,
    dropOnGround = 4,
    upFromTruck = 5,
    none = 6,
};

} // namespace gw
