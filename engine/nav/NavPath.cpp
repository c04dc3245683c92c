/*
 * Sums the straight-line distances between neighbouring corners; fewer than two corners give 0.
 */
#include "engine/nav/NavPath.h"

namespace gw {

float NavPath::length() const {
    float sum = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
}

} // namespace gw
