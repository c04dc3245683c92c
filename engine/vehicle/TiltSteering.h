#pragma once
// Steering by tilt for the tilt driving-controls mode. A desktop has no tilting device, so the tilt
// is read from what it has: the gamepad's stick (or the steering keys, which are on the same
// "Horizontal" axis) when pushed, otherwise the mouse's horizontal position across the screen
// (middle straight, `mouseRange` of the half-width out from the middle full lock).
// Small tilts do not steer (the neutral zone). The brake stays at hand in this mode: the set keeps
// its brake pedal, and the keys and the pad brake as always.
// The mouse takes over only once it moves after the controls are shown, so a pointer left resting
// at a screen edge does not steer, and it holds its last tilt while the mouse presses an on-screen
// control (the same hand that tilts cannot be on a pedal).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace gw {

class DrivingInputFeed;
template <class T> class TypeBuilder;

class TiltSteering : public Component {
public:
    static void reflect(TypeBuilder<TiltSteering>& t);

    bool useGamepad = true;
    bool useMouse = true;
    /// Fraction of the half-width from the middle of the screen that gives full lock.
    float mouseRange = 0.8f;
    /// The neutral zone: the fraction of the half-width around the middle that reads straight
    /// ahead, so that a hand held nearly level does not steer; beyond it the tilt grows from 0.
    float neutralZone = 0.12f;
    /// Where the tilt goes; the nearest feed among the object's parents when not set.
    Ref<DrivingInputFeed> feed;

    /// The tilt fed in the last frame, -1..1, right positive.
    float tilt() const { return tilt_; }

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    float mouseTilt(Vec2 mouse) const;
    void feedTilt(float v);

    float tilt_ = 0.0f;
    float mouseHeld_ = 0.0f; // the mouse's tilt, kept while it presses a control
    Vec2 lastMouse_{0.0f};
    bool mouseEngaged_ = false;
};

} // namespace gw
