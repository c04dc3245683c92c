#pragma once
// Lets on-screen widgets drive through their event lists: a pedal's pointer-down calls
// SetThrottle(1) and its pointer-up SetThrottle(0), a steering wheel calls SetSteer with its angle
// mapped to -1..1, the tilt reader calls SetTilt. Every call goes to the world's DrivingInput.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class DrivingInputFeed : public Component {
public:
    void SetThrottle(float v);
    void SetBrake(float v);
    void SetSteer(float v);
    void SetHandbrake(bool on);
    void SetTilt(float v);
    /// Buttons for the touch-button mode: hold left / right.
    void SteerLeft(bool held);
    void SteerRight(bool held);
    void ReleaseAll();
    /// Lets go when the controls are hidden, so that no pedal stays pressed.
    void onDisable() override;

    static void reflect(TypeBuilder<DrivingInputFeed>& t);

private:
    bool left_ = false;
    bool right_ = false;
};

} // namespace gw
