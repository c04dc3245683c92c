#pragma once
// The tower crane's motion: the jib turns, the trolley runs along it and the rope winds the hook up
// and down, one of them a frame, from the hold buttons' shared flags (Crane_UI). The rope's length
// is its local y scale; the hook is put back at the rope's end after every change.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class AudioSource;

class CraneController : public Component {
public:
    /// The crane of the scene; the last one created wins.
    static inline Ref<CraneController> instance;

    Ref<GameObject> rotator, shifter, rope, hook, hookPos;
    std::string rotatorClip = "crane_motor", shifterClip = "crane_trolley", hookClip = "crane_hoist";
    Ref<AudioSource> audioSource;
    /// The six control buttons, in the order of buttonTags.
    std::vector<Ref<GameObject>> craneButtons;
    std::vector<std::string> buttonTags = {"RotateRight", "RotateLeft", "ShifterF",
                                           "ShifterB",    "RopeUp",     "RopeDown"};
    /// The trolley's run along the jib, shared by every crane.
    static inline float shifterMinLimit = -25.0f;
    static inline float shifterMaxLimit = -5.0f;
    float ropeMinLimit = 1.0f;
    float ropeMaxLimit = 4.0f;
    float shifterValue = 0.0f;
    float ropeValue = 0.0f;
    float rotatorSpeed = 10.0f;
    float shifterSpeed = 1.0f;
    float ropeSpeed = 0.5f;

    /// One frame of motion from the hold buttons' flags.
    void Crane();
    /// Winds the rope in until it is no longer longer than `limit` (for level events).
    void UpwardCraneRope(float limit);
    /// Lets the rope out until it is no longer shorter than `limit`.
    void DownwardCraneRope(float limit);

    void awake() override;
    void start() override;
    void update() override;

    static void reflect(TypeBuilder<CraneController>& t);

private:
    Routine SetRopeUp(float value);
    Routine SetRopeDown(float value);
    /// Adds `delta` to the rope's y scale and puts the hook at its end.
    void changeRope(float delta);
    void placeHook();
};

} // namespace gw
