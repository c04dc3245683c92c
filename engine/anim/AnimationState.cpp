/*
 * Maps elapsed state time to track time: looping at length 2, 5 gives 1, -0.5 gives 1.5.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace gw {

float AnimationState::localTime(float stateTime) const {
    if (length <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(stateTime, 0.0f, length);
    const float t = std::fmod(stateTime, length);
    return t < 0.0f ? t + length : t;
}

} // namespace gw
