/*
 * Passes calls from on-screen widgets to the world's DrivingInput, which keeps the values; the
 * only state here is which steer buttons are held. Those two buttons are reduced to one signed
 * value before it is sent, and disabling the component clears both the buttons and the stored
 * screen values.
 */
#include "engine/vehicle/DrivingInputFeed.h"

#include "engine/vehicle/DrivingInput.h"

namespace gw {

void DrivingInputFeed::SetThrottle(float v) {
    DrivingInput::of(world()).setScreenThrottle(v);
}
void DrivingInputFeed::SetBrake(float v) {
    DrivingInput::of(world()).setScreenBrake(v);
}
void DrivingInputFeed::SetSteer(float v) {
    DrivingInput::of(world()).setScreenSteer(v);
}
void DrivingInputFeed::SetHandbrake(bool on) {
    DrivingInput::of(world()).setScreenHandbrake(on);
}
void DrivingInputFeed::SetTilt(float v) {
    DrivingInput::of(world()).setTilt(v);
}

void DrivingInputFeed::SteerLeft(bool held) {
    left_ = held;
    // Both buttons held give 1 - 1 = 0; letting go of left then leaves 1, full right.
    SetSteer((right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f));
}

void DrivingInputFeed::SteerRight(bool held) {
    right_ = held;
    SetSteer((right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f));
}

void DrivingInputFeed::ReleaseAll() {
    // Without this, a left flag still set would cancel the next SteerRight(true).
    left_ = right_ = false;
    DrivingInput::of(world()).releaseScreen();
}

void DrivingInputFeed::onDisable() {
    ReleaseAll();
}

void DrivingInputFeed::reflect(TypeBuilder<DrivingInputFeed>& t) {
    t.name("DrivingInputFeed");
    t.op("SetThrottle", &DrivingInputFeed::SetThrottle);
    t.op("SetBrake", &DrivingInputFeed::SetBrake);
    t.op("SetSteer", &DrivingInputFeed::SetSteer);
    t.op("SetHandbrake", &DrivingInputFeed::SetHandbrake);
    t.op("SetTilt", &DrivingInputFeed::SetTilt);
    t.op("SteerLeft", &DrivingInputFeed::SteerLeft);
    t.op("SteerRight", &DrivingInputFeed::SteerRight);
    t.op("ReleaseAll", &DrivingInputFeed::ReleaseAll);
}

} // namespace gw
