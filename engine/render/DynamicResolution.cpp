#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace gw {

float DynamicResolution::update(float frameMs) {
    if (!(frameMs > 0.0f)) return factor_; // no measurement (first frame, a clock that did not move)
    if (frameMs > settings_.budgetMs) {
        // The scene's share of a frame goes with its pixel count, the square of the factor; the
        // rest of the frame does not shrink, so the step is bounded rather than solved for.
        float step = std::clamp(std::sqrt(settings_.budgetMs / frameMs), 0.8f, 0.95f);
        factor_ = std::max(settings_.smallest, factor_ * step);
        roomy_ = 0;
    } else if (frameMs < settings_.roomyMs) {
        if (++roomy_ >= settings_.roomyFrames) {
            factor_ = std::min(1.0f, factor_ * settings_.growStep);
            roomy_ = 0;
        }
    } else {
        roomy_ = 0;
    }
    return factor_;
}

void DynamicResolution::reset() {
    factor_ = 1.0f;
    roomy_ = 0;
}

} // namespace gw
