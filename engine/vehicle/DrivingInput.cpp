/*
 * Answers throttle, brake, steer and handbrake queries by combining the world's present key and
 * axis state with the last values stored by the on-screen controls. One instance per world is made
 * on first request and kept as a world service, so feeders and vehicles share it.
 */
#include "engine/vehicle/DrivingInput.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/vehicle/DrivingControls.h"

namespace gw {

namespace {
// Of two signed demands, the one further from zero.
float stronger(float a, float b) {
    // On a tie the first wins: keys at -1 against a screen value of 1 steer left.
    return std::abs(a) >= std::abs(b) ? a : b;
}
} // namespace

DrivingInput& DrivingInput::of(World& world) {
    if (auto* d = world.service<DrivingInput>()) return *d;
    auto d = std::make_shared<DrivingInput>(world);
    world.setService<DrivingInput>(d);
    return *d;
}

void DrivingInput::releaseScreen() {
    screenThrottle_ = screenBrake_ = screenSteer_ = tilt_ = 0.0f;
    screenHandbrake_ = false;
}

float DrivingInput::throttle() const {
    Input& in = world_.input();
    float v = std::max(in.axis("Vertical"), 0.0f); // arrows, WASD, stick
    v = std::max({v, in.axis("Throttle"), screenThrottle_});
    return clamp01(v);
}

float DrivingInput::brake() const {
    Input& in = world_.input();
    // Negated, an axis value of -0.4 becomes brake 0.4, while throttle() reads it as 0.
    float v = std::max(-in.axis("Vertical"), 0.0f);
    v = std::max({v, in.axis("Brake"), screenBrake_});
    return clamp01(v);
}

float DrivingInput::steer() const {
    float keys = world_.input().axis("Horizontal");
    float screen = DrivingControls::of(world_).mode() == DrivingControls::Tilt ? tilt_ : screenSteer_;
    return glm::clamp(stronger(keys, screen), -1.0f, 1.0f);
}

bool DrivingInput::handbrake() const {
    Input& in = world_.input();
    return screenHandbrake_ || in.getKey("space") || in.getKey("gamepad a");
}

} // namespace gw
