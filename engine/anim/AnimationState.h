#pragma once
// A named state of an animation controller: its keyframed tracks, the events it raises at set times,
// and how it plays (length, loop, speed).
#include "engine/anim/AnimationTrack.h"
#include "engine/core/Value.h"

#include <string>
#include <vector>

namespace gw {

/// Calls a reflected operation when the state's time passes `time` (like a sound cue in a clip).
struct AnimationEvent {
    float time = 0.0f;
    std::string path;      ///< object below the animated one ("" for itself)
    std::string component; ///< data type name of the component that has the operation
    std::string op;
    Value arg;
};

class AnimationState {
public:
    std::string name;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    /// Seconds; at least the last key or event time.
    float length = 0.0f;
    bool loop = false;
    float speed = 1.0f;

    /// The track time that state time `stateTime` shows: wrapped when looping, held at the end otherwise.
    float localTime(float stateTime) const;
    /// A non-looping state is finished once its time reaches its length.
    bool finishedAt(float stateTime) const { return !loop && stateTime >= length; }
};

} // namespace gw
