#pragma once
// The hook's swing: the hook block (`bob`) hangs on a taut rope of the current length from `pivot`
// (the trolley's sheave) and swings as a damped pendulum when the trolley or the jib moves. This
// object stays where the rope's end is; the bob is simulated from there, so a turn of the jib leaves
// the hook trailing and a stop sets it swinging.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class HookSwing : public Component {
public:
    Ref<GameObject> bob;
    Ref<GameObject> pivot;
    /// Share of the swing's speed lost per second.
    float damping = 0.8f;
    /// The rope never leans further than this from the vertical, in degrees.
    float maxAngle = 30.0f;

    /// The bob's world position right below the rope's end, at rest (a placed crane starts still).
    void settle();
    void start() override { settle(); }
    void lateUpdate() override;
    static void reflect(TypeBuilder<HookSwing>& t);

private:
    Vec3 at_{0.0f}, previous_{0.0f};
};

} // namespace gw
