/*
 * Names track properties and samples a track's value at a given time, holding the end values
 * outside the keys.
 */
#include "engine/anim/AnimationTrack.h"

#include <algorithm>

namespace gw {

const char* toString(TrackProperty property) {
    switch (property) {
    case TrackProperty::Position:
        return "position";
    case TrackProperty::Rotation:
        return "rotation";
    case TrackProperty::Scale:
        return "scale";
    case TrackProperty::Active:
        return "active";
    case TrackProperty::Color:
        return "color";
    case TrackProperty::Alpha:
        return "alpha";
    case TrackProperty::Field:
        return "field";
    }
    return "?";
}

Vec4 AnimationTrack::sample(float time) const {
    if (keys.empty()) return Vec4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key strictly after `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The two returns above leave `time` strictly between the first and last key, so both
    // neighbours exist and the division below is not by zero.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == Interpolation::Step || property == TrackProperty::Active) return a.value;
    float u = (time - a.time) / (b.time - a.time);
    // Keys at 1 and 3 sampled at 1.5 give u = 0.25, which smoothing turns into 0.15625.
    if (interpolation == Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return lerp(a.value, b.value, u);
}

} // namespace gw
