#pragma once
// One keyframed property of an animation state: which object (a path below the animated object), which
// property, and keys of one to four numbers sampled with linear, smooth or step interpolation.
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace gw {

enum class TrackProperty {
    Position, ///< local position (3 numbers)
    Rotation, ///< local Euler angles in degrees (3), interpolated per angle like an editor curve
    Scale,    ///< local scale (3)
    Active,   ///< object shown (1: 0 or 1, always stepped)
    Color,    ///< a component's "color" field (4)
    Alpha,    ///< only the alpha of that "color" field (1)
    Field     ///< any reflected number, vector or colour field of a component (1 to 4)
};
const char* toString(TrackProperty property);

enum class Interpolation { Linear, Smooth, Step };

struct Keyframe {
    float time = 0.0f;
    Vec4 value{0.0f};
};

class AnimationTrack {
public:
    /// Path from the animated object ("" for itself, "Hand/Glow" for a descendant).
    std::string path;
    TrackProperty property = TrackProperty::Position;
    /// For Color, Alpha and Field: the component's data type name ("Image"); empty means the first
    /// component of the object that has the field.
    std::string component;
    /// For Field: the field's name; Color and Alpha use "color".
    std::string field;
    Interpolation interpolation = Interpolation::Linear;
    /// Numbers per key (1 to 4).
    int width = 1;
    /// Sorted by time (the loader sorts and rejects equal times).
    std::vector<Keyframe> keys;

    /// The value at `time`: the first key's before it, the last key's after it.
    Vec4 sample(float time) const;
    float endTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

} // namespace gw
