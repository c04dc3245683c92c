#pragma once
// A drivable vehicle on Bullet's raycast vehicle. Needs a Rigidbody (and colliders for its body) on
// the same object; the wheels are rays with suspension, so they need no colliders.
//
// Input (DrivingInput) acts only while `canControl` is set and the engine runs. The engine is off
// until StartEngine's delayed start routine has run (`engineStartDelay` seconds of scaled time).
// While no input acts the brakes hold the vehicle, so that a vehicle whose control has been taken
// away comes to a stop and stays put.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsId.h"
#include "engine/vehicle/VehicleWheel.h"

class btRaycastVehicle;
class btRigidBody;

namespace gw {

class Rigidbody;
class VehicleRaycaster;

class VehicleController : public Component {
public:
    VehicleController();
    ~VehicleController() override;

    /// Counted by the registry as the player's vehicle while it is active.
    bool isPlayerVehicle = true;
    bool canControl = true;
    /// Run-time: the engine runs (set by the start routine, or in data to start running).
    bool engineRunning = false;
    float engineStartDelay = 1.0f;

    /// Drive torque at the wheels (N m), shared by the powered wheels.
    float engineTorque = 2000.0f;
    /// Brake torque (N m), shared by all wheels.
    float brakeTorque = 5000.0f;
    float maxSteerAngle = 35.0f;
    /// How fast the front wheels turn, degrees per second.
    float steerSpeed = 150.0f;
    /// km/h; no drive beyond these.
    float topSpeed = 110.0f;
    float reverseTopSpeed = 25.0f;
    /// Share of the brake torque applied while coasting.
    float rollingResistance = 0.03f;

    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 25.0f;
    float suspensionDamping = 2.3f;
    float suspensionCompression = 4.4f;
    float frictionSlip = 2.5f;
    float rollInfluence = 0.1f;
    std::vector<VehicleWheel> wheels;

    /// Engine sound: `engineSound` idles and climbs in pitch with speed; the two high-engine-sound
    /// sources play on and off the throttle. All three are scaled by the maximum volume.
    Ref<AudioSource> engineSound;
    Ref<AudioSource> highEngineSound;
    Ref<AudioSource> highEngineSoundOff;
    float maxEngineSoundVolume = 1.0f;
    float minEnginePitch = 0.8f;
    float maxEnginePitch = 2.0f;

    /// Run-time: speed in km/h (unsigned), updated every physics step.
    float speed = 0.0f;

    /// The delayed engine start: waits `engineStartDelay`, then the engine runs.
    Routine startEngineDelayed();
    void StartEngine();
    void KillEngine();
    void SetCanControl(bool on) { canControl = on; }
    void SetEngineTorque(float torque) { engineTorque = torque; }
    void SetMaxEngineSoundVolume(float v) { maxEngineSoundVolume = v; }
    /// Enables or disables the two high-engine-sound sources (the pause panel silences them).
    void SetHighEngineSounds(bool on);

    /// km/h along the vehicle's forward axis (negative when reversing).
    float forwardSpeed() const;
    bool engineStarting() const { return starting_; }
    /// Current steering angle of the steered wheels, degrees (right positive).
    float steerAngle() const { return steerAngle_; }
    int wheelsOnGround() const;

    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void update() override;
    void onDestroy() override;

    static void reflect(TypeBuilder<VehicleController>& t);

private:
    bool ensureVehicle();
    void dropVehicle();
    void updateSound();

    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    // Owned by the physics scene; checked against it (pointer and id) every step, since a body made
    // anew after a re-activation may reuse the old one's memory.
    btRigidBody* chassis_ = nullptr;
    BodyId bodyId_;
    std::size_t builtWheels_ = 0;
    float steerAngle_ = 0.0f;
    float throttleShown_ = 0.0f;
    bool starting_ = false;
};

} // namespace gw
