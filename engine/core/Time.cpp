#include "engine/core/Time.h"

#include <algorithm>

namespace gw {

void Time::setTimeScale(float scale) {
    scale = std::max(0.0f, scale);
    if (scale == timeScale_) return;
    timeScale_ = scale;
    if (observer_) observer_(scale);
}

float Time::beginFrame(float realSeconds) {
    ++frame_;
    unscaledDelta_ = realSeconds;
    realtime_ += realSeconds;
    delta_ = std::min(realSeconds, kMaximumDeltaTime) * timeScale_;
    time_ += delta_;
    accumulator_ += delta_;
    return delta_;
}

int Time::takeFixedSteps() {
    // A small tolerance keeps 1/60 s frames from drifting a step late through rounding.
    int steps = 0;
    while (accumulator_ + 1e-7 >= kFixedDeltaTime) {
        accumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    return steps;
}

} // namespace gw
