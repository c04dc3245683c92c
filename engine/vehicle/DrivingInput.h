#pragma once
// The one place driving input comes from. It merges
//   - the keyboard: up / w throttle, down / s brake and reverse, left / a and right / d steer,
//     space the handbrake (through the world's Input, so scripts press the same keys);
//   - the gamepad: the stick on the axes "Horizontal" and "Vertical", the triggers on the axes
//     "Throttle" and "Brake" (0..1), the south button as "gamepad a" for the handbrake;
//   - the on-screen controls of the current driving-controls mode, which feed the values below:
//     pedal buttons set the throttle and brake, steer buttons (mode 0) and the steering wheel
//     (mode 2) set the steer value, the device's tilt (mode 1) sets the tilt value. A fed value
//     holds until it is fed again (a released button feeds 0).
// The strongest demand wins: each output is the largest of its sources, clamped to its range.
#include "engine/core/Math.h"

namespace gw {

class World;

class DrivingInput {
public:
    explicit DrivingInput(World& world) : world_(world) {}
    static DrivingInput& of(World& world);

    // The on-screen feed.
    void setScreenThrottle(float v) { screenThrottle_ = clamp01(v); }
    void setScreenBrake(float v) { screenBrake_ = clamp01(v); }
    /// -1 full left .. 1 full right; used in the touch-button and steering-wheel modes.
    void setScreenSteer(float v) { screenSteer_ = glm::clamp(v, -1.0f, 1.0f); }
    void setScreenHandbrake(bool on) { screenHandbrake_ = on; }
    /// Tilt of the device mapped to -1..1; used in the tilt mode only.
    void setTilt(float v) { tilt_ = glm::clamp(v, -1.0f, 1.0f); }
    /// Lets go of every on-screen control (the driving panel was hidden).
    void releaseScreen();

    /// 0..1 forward demand.
    float throttle() const;
    /// 0..1 brake (and, once stopped, reverse) demand.
    float brake() const;
    /// -1..1, right positive.
    float steer() const;
    bool handbrake() const;

private:
    World& world_;
    float screenThrottle_ = 0.0f;
    float screenBrake_ = 0.0f;
    float screenSteer_ = 0.0f;
    bool screenHandbrake_ = false;
    float tilt_ = 0.0f;
};

} // namespace gw
