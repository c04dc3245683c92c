/*
 * Drives a Rigidbody as a Bullet raycast vehicle and keeps its wheel models and engine sounds in
 * step with it. Each physics step first makes sure the Bullet vehicle still matches the live body,
 * then turns the merged driving input into engine force, brake and steering per wheel, and has
 * Bullet apply them to the chassis. The frame update only reads the result: it places the wheel
 * models and sets volume and pitch from the speed and pedal demand the physics step left behind.
 * The Bullet objects are built on demand and dropped whenever the body is gone, so code outside
 * the physics step must expect no vehicle.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/DrivingInput.h"
#include "engine/vehicle/VehicleRaycaster.h"
#include "engine/vehicle/VehicleRegistry.h"

namespace gw {

namespace {
// Only sizes the suspension's force limit below; it does not set the gravity of the physics world.
constexpr float kGravity = 9.81f;
} // namespace

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members hold, and deleting those needs the complete types.
VehicleController::VehicleController() = default;

VehicleController::~VehicleController() = default;

void VehicleController::onEnable() {
    VehicleRegistry::of(world()).add(*this);
}

void VehicleController::onDisable() {
    VehicleRegistry::of(world()).remove(*this);
    // Deactivation ends the start routine; a later StartEngine begins it afresh.
    starting_ = false;
    dropVehicle();
}

void VehicleController::onDestroy() {
    dropVehicle();
}

void VehicleController::dropVehicle() {
    // The vehicle goes before the raycaster, since it keeps a plain pointer to it. The chassis is
    // only forgotten, not deleted: the physics scene owns it.
    vehicle_.reset();
    raycaster_.reset();
    chassis_ = nullptr;
    bodyId_ = {};
    builtWheels_ = 0;
}

Routine VehicleController::startEngineDelayed() {
    // A call made while the engine runs or starting_ is set ends at once, so repeated StartEngine
    // calls do not stack up waits.
    if (engineRunning || starting_) co_return;
    starting_ = true;
    co_await seconds(engineStartDelay);
    starting_ = false;
    engineRunning = true;
}

void VehicleController::StartEngine() {
    startRoutine(startEngineDelayed());
}

void VehicleController::KillEngine() {
    engineRunning = false;
    starting_ = false;
}

// A disabled source is skipped by updateSound, so it stays as it was left until it is enabled
// again.
void VehicleController::SetHighEngineSounds(bool on) {
    if (auto* s = highEngineSound.get()) s->setEnabled(on);
    if (auto* s = highEngineSoundOff.get()) s->setEnabled(on);
}

// Returns true only with a vehicle built on the body's current Bullet object. On failure
// everything is dropped, so no pointer to a vanished chassis is kept.
bool VehicleController::ensureVehicle() {
    Rigidbody* rb = getComponent<Rigidbody>();
    if (!rb || !rb->isActiveAndEnabled()) {
        dropVehicle();
        return false;
    }
    PhysicsWorld& physics = PhysicsWorld::of(world());
    // The body may not have been created yet on the first step; syncing gives it the chance before
    // the lookup.
    if (!rb->bodyId()) physics.sync();
    btRigidBody* chassis = physics.scene().bulletBody(rb->bodyId());
    if (!chassis) {
        dropVehicle();
        return false;
    }
    // Only the number of wheels is compared, so a changed wheel position or suspension value
    // reaches Bullet at the next rebuild.
    if (chassis == chassis_ && rb->bodyId() == bodyId_ && vehicle_ && builtWheels_ == wheels.size())
        return true;
    // First use, a new body (the object was re-activated) or a new set of wheels.
    dropVehicle();
    chassis_ = chassis;
    bodyId_ = rb->bodyId();
    raycaster_ = std::make_unique<VehicleRaycaster>(physics.scene(), rb->bodyId());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspensionStiffness;
    tuning.m_suspensionDamping = suspensionDamping;
    tuning.m_suspensionCompression = suspensionCompression;
    tuning.m_frictionSlip = frictionSlip;
    // Bullet wants centimetres here: a rest length of 0.3 m allows 30 cm of travel.
    tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100.0f;
    // Each wheel can carry the whole vehicle several times over before the spring gives up.
    tuning.m_maxSuspensionForce = std::max(rb->mass, 1.0f) * kGravity * 4.0f;
    // The vehicle is not added to the dynamics world as an action, so fixedUpdate has to step it
    // by hand.
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
    // Axis indices for right, up and forward: x, y and z. The wheel rays below therefore point
    // down -y, and fixedUpdate takes negative z as the rear.
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (const VehicleWheel& w : wheels) {
        btWheelInfo& info =
            vehicle_->addWheel(btVector3(w.position.x, w.position.y, w.position.z), btVector3(0, -1, 0),
                               btVector3(-1, 0, 0), suspensionRestLength, w.radius, tuning, w.steering);
        info.m_rollInfluence = rollInfluence;
        info.m_wheelsDampingRelaxation = suspensionDamping;
        info.m_wheelsDampingCompression = suspensionCompression;
    }
    builtWheels_ = wheels.size();
    return true;
}

float VehicleController::forwardSpeed() const {
    // Bullet refreshes this value inside updateVehicle, so it dates from the last step that drove
    // the vehicle.
    if (!vehicle_) return 0.0f;
    return vehicle_->getCurrentSpeedKmHour();
}

int VehicleController::wheelsOnGround() const {
    if (!vehicle_) return 0;
    int n = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
    return n;
}

void VehicleController::fixedUpdate() {
    if (!ensureVehicle()) {
        speed = 0.0f;
        return;
    }
    Rigidbody* rb = getComponent<Rigidbody>();
    float dt = time().fixedDeltaTime();
    const btVector3& v = chassis_->getLinearVelocity();
    // Metres per second to km/h: 10 m/s reads 36. This is the full velocity, so sliding sideways
    // and falling count too.
    speed = v.length() * 3.6f;
    if (rb->isKinematic) return; // frozen at a finish or a work place: nothing to drive

    bool acting = canControl && engineRunning;
    const DrivingInput& in = DrivingInput::of(world());
    float throttle = acting ? in.throttle() : 0.0f;
    float brakeIn = acting ? in.brake() : 0.0f;
    float steer = acting ? in.steer() : 0.0f;
    bool handbrake = acting && in.handbrake();

    float fwd = vehicle_->getCurrentSpeedKmHour();
    float drive = 0.0f; // share of the engine torque, negative backwards
    float brake = 0.0f; // share of the brake torque
    // With full throttle, rolling back at 5 km/h gives brake 1 and no drive; from standstill it
    // gives drive 1. At topSpeed and above the drive is simply withheld.
    if (throttle > 0.0f) {
        if (fwd < -1.0f)
            brake = throttle; // rolling back: the throttle brakes first
        else if (fwd < topSpeed)
            drive = throttle;
    }
    // The same pedal reverses once the vehicle is nearly stopped: fully pressed at 20 km/h it
    // brakes, at 0 km/h it asks for -0.6 of the engine torque, until reverseTopSpeed is reached.
    if (brakeIn > 0.0f) {
        if (fwd > 1.0f)
            brake = std::max(brake, brakeIn);
        else if (-fwd < reverseTopSpeed)
            drive -= brakeIn * 0.6f;
    }
    if (handbrake) brake = 1.0f;
    if (!acting) brake = 1.0f;
    if (acting && throttle == 0.0f && brakeIn == 0.0f && !handbrake)
        brake = std::max(brake, rollingResistance);
    // Kept for updateSound. The brake demand counts as well, so reversing is heard as an engine
    // under load.
    throttleShown_ = acting ? std::max(throttle, brakeIn) : 0.0f;

    float target = steer * maxSteerAngle;
    // Limits the turn per step: at 150 degrees a second and a 0.02 s step the wheels move at most
    // 3 degrees, so full lock of 35 takes 12 steps.
    float stepDeg = steerSpeed * dt;
    steerAngle_ += std::clamp(target - steerAngle_, -stepDeg, stepDeg);

    int powered = 0;
    for (const VehicleWheel& w : wheels)
        powered += w.powered;
    // ensureVehicle has just matched this count to the wheels list, so one index serves both. With
    // no wheels the loop is skipped, and nothing divides by zero.
    int count = vehicle_->getNumWheels();
    for (int i = 0; i < count; ++i) {
        const VehicleWheel& w = wheels[static_cast<std::size_t>(i)];
        float r = std::max(w.radius, 0.05f);
        // Torque over radius is force, split among the powered wheels: 2000 N m on two wheels of
        // 0.4 m gives 2500 N each. The radius floor and the test of powered keep the divisor above
        // zero.
        vehicle_->applyEngineForce(w.powered && powered ? drive * engineTorque / (r * powered) : 0.0f, i);
        // Bullet takes the brake as the most impulse the wheel may take in a step.
        vehicle_->setBrake(brake * brakeTorque / (r * count) * dt, i);
        // Wheels that steer from behind the axle centre (a forklift's) turn the other way, so that
        // steering right still turns the vehicle right.
        float side = w.position.z < 0.0f ? -1.0f : 1.0f;
        vehicle_->setSteeringValue(w.steering ? side * glm::radians(steerAngle_) : 0.0f, i);
    }
    // A sleeping body would not respond to the drive, so it is woken; a vehicle at rest without
    // drive may fall asleep.
    if (drive != 0.0f || speed > 0.01f) chassis_->activate(true);
    // Must follow the loop above: this call casts the wheel rays and applies suspension, drive and
    // brake to the chassis.
    vehicle_->updateVehicle(dt);
}

void VehicleController::update() {
    // Wheel models follow the simulated wheels.
    if (vehicle_) {
        for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
            GameObject* model = wheels[static_cast<std::size_t>(i)].model.get();
            if (!model) continue;
            // True asks for the chassis pose from its motion state, where it has one, instead of
            // the raw physics pose.
            vehicle_->updateWheelTransform(i, true);
            const btTransform& t = vehicle_->getWheelInfo(i).m_worldTransform;
            btQuaternion q = t.getRotation();
            // Quat takes w first.
            model->transform().setPositionAndRotation(
                Vec3(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()),
                Quat(q.w(), q.x(), q.y(), q.z()));
        }
    }
    updateSound();
}

// Halfway to top speed, with default pitches and full throttle, rev is 0.5: pitch 1.4, engineSound
// at 0.75 of the maximum volume, highEngineSound at 0.5 and highEngineSoundOff silent.
void VehicleController::updateSound() {
    float rev = topSpeed > 0.0f ? clamp01(speed / topSpeed) : 0.0f;
    float vol = std::max(maxEngineSoundVolume, 0.0f);
    // Volume and pitch are set before play, so a source starts at its new level; at zero volume it
    // is stopped rather than left looping unheard.
    auto drive = [](AudioSource* s, float volume, float pitch) {
        if (!s || !s->isActiveAndEnabled()) return;
        s->setVolume(volume);
        s->setPitch(pitch);
        if (volume > 0.0f && !s->isPlaying()) {
            s->setLoop(true);
            s->play();
        } else if (volume <= 0.0f && s->isPlaying()) {
            s->stop();
        }
    };
    float pitch = minEnginePitch + (maxEnginePitch - minEnginePitch) * rev;
    if (!engineRunning) {
        drive(engineSound.get(), 0.0f, pitch);
        drive(highEngineSound.get(), 0.0f, pitch);
        drive(highEngineSoundOff.get(), 0.0f, pitch);
        return;
    }
    drive(engineSound.get(), vol * (1.0f - 0.5f * rev), pitch);
    // These two shares add up to vol * rev, so the pedal crossfades between the sources without
    // changing their sum.
    drive(highEngineSound.get(), vol * rev * throttleShown_, pitch);
    drive(highEngineSoundOff.get(), vol * rev * (1.0f - throttleShown_), pitch);
}

void VehicleController::reflect(TypeBuilder<VehicleController>& t) {
    t.name("VehicleController");
    t.field("isPlayerVehicle", &VehicleController::isPlayerVehicle);
    t.field("canControl", &VehicleController::canControl);
    t.field("engineRunning", &VehicleController::engineRunning);
    t.field("engineStartDelay", &VehicleController::engineStartDelay);
    t.field("engineTorque", &VehicleController::engineTorque);
    t.field("brakeTorque", &VehicleController::brakeTorque);
    t.field("maxSteerAngle", &VehicleController::maxSteerAngle);
    t.field("steerSpeed", &VehicleController::steerSpeed);
    t.field("topSpeed", &VehicleController::topSpeed);
    t.field("reverseTopSpeed", &VehicleController::reverseTopSpeed);
    t.field("rollingResistance", &VehicleController::rollingResistance);
    t.field("suspensionRestLength", &VehicleController::suspensionRestLength);
    t.field("suspensionStiffness", &VehicleController::suspensionStiffness);
    t.field("suspensionDamping", &VehicleController::suspensionDamping);
    t.field("suspensionCompression", &VehicleController::suspensionCompression);
    t.field("frictionSlip", &VehicleController::frictionSlip);
    t.field("rollInfluence", &VehicleController::rollInfluence);
    t.field("wheels", &VehicleController::wheels);
    t.field("engineSound", &VehicleController::engineSound);
    t.field("highEngineSound", &VehicleController::highEngineSound);
    t.field("highEngineSoundOff", &VehicleController::highEngineSoundOff);
    t.field("maxEngineSoundVolume", &VehicleController::maxEngineSoundVolume);
    t.field("minEnginePitch", &VehicleController::minEnginePitch);
    t.field("maxEnginePitch", &VehicleController::maxEnginePitch);
    t.field("speed", &VehicleController::speed);
    t.op("StartEngine", &VehicleController::StartEngine);
    t.op("KillEngine", &VehicleController::KillEngine);
    t.op("SetCanControl", &VehicleController::SetCanControl);
    t.op("SetEngineTorque", &VehicleController::SetEngineTorque);
    t.op("SetMaxEngineSoundVolume", &VehicleController::SetMaxEngineSoundVolume);
    t.op("SetHighEngineSounds", &VehicleController::SetHighEngineSounds);
}

} // namespace gw
