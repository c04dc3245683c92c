// A car on flat ground driven through the world's input, as a player drives it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/DrivingInput.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"

namespace gw {
namespace {

// Drives a simulated car by setting keys or on-screen controls and then stepping the world in
// fixed frames of a sixtieth of a second. Inputs stay set until they are changed, so a key pressed
// before a run of frames acts throughout it. Driving tests usually let the car drop onto its
// wheels first, then compare speed, position or heading with ranges wide enough for suspension and
// drag. Speeds are in km/h, distances in metres, and +z is forwards. The last tests read the
// merged driving input directly, with no car and no frames.
constexpr float kFrame = 1.0f / 60.0f;

// Flat ground and one car on four wheels, rear-wheel drive.
struct CarRig {
    // Owns the objects behind the two pointers below, which are valid only until the car is
    // destroyed.
    World world;
    GameObject* car = nullptr;
    VehicleController* vc = nullptr;

    CarRig() {
        GameObject& ground = world.scene().createObject("Ground");
        // The ground box is 1 high, so a centre at -0.5 puts its top surface at y = 0.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({400, 1, 400});
        car = &makeCar("Car", {0, 1, 0});
        vc = car->getComponent<VehicleController>();
    }
    GameObject& makeCar(const std::string& name, Vec3 at) {
        GameObject& c = world.scene().createObject(name);
        c.transform().setPosition(at);
        c.addComponent<Rigidbody>().mass = 1200;
        auto& body = c.addComponent<BoxCollider>();
        body.setSize({1.8f, 0.8f, 4.0f});
        // Lifts the 0.8 high body so that it spans 0 to 0.8 above the car's origin, clear of the
        // wheel positions at height 0.
        body.setCenter({0, 0.4f, 0});
        auto& v = c.addComponent<VehicleController>();
        for (float x : {-0.85f, 0.85f})
            for (float z : {-1.4f, 1.4f}) {
                VehicleWheel w;
                w.position = {x, 0, z};
                w.radius = 0.4f;
                // Wheels at positive z are the front pair and steer; the rear pair drives.
                w.steering = z > 0;
                w.powered = z < 0;
                v.wheels.push_back(w);
            }
        return c;
    }
    void seconds(float s) {
        // Rounded rather than truncated, since a quotient such as 1.4 / kFrame may land just under
        // 84 and lose a frame.
        int n = static_cast<int>(std::round(s / kFrame));
        for (int i = 0; i < n; ++i)
            world.step(kFrame);
    }
    Vec3 pos() const { return car->transform().position(); }
    // The car is created 1 above the ground and needs this second to fall and come to rest. It
    // returns void because ASSERT_EQ leaves the enclosing function with a plain return.
    void settle() {
        seconds(1.0f);
        ASSERT_EQ(vc->wheelsOnGround(), 4);
    }
};

// The rig is separate from the gtest base so that a test can also build further independent worlds
// of its own.
struct CarFixture : ::testing::Test, CarRig {};

TEST_F(CarFixture, RestsOnItsWheels) {
    settle();
    EXPECT_LT(vc->speed, 0.2f);
    EXPECT_GT(pos().y, 0.4f);
    EXPECT_LT(pos().y, 0.9f);
    EXPECT_NEAR(car->transform().up().y, 1.0f, 1e-3f);
}

TEST_F(CarFixture, DoesNotMoveBeforeTheEngineStarts) {
    settle();
    Vec3 start = pos();
    world.input().setKey("up", true);
    seconds(3.0f);
    EXPECT_FALSE(vc->engineRunning);
    EXPECT_LT(glm::distance(pos(), start), 0.05f);
    EXPECT_LT(vc->speed, 0.2f);
}

TEST_F(CarFixture, DoesNotMoveWhileControlIsTakenAway) {
    // The engine is on, which leaves canControl as the only thing holding the car back.
    vc->engineRunning = true;
    vc->canControl = false;
    settle();
    Vec3 start = pos();
    world.input().setKey("w", true);
    world.input().setKey("d", true);
    seconds(3.0f);
    EXPECT_LT(glm::distance(pos(), start), 0.05f);
}

TEST_F(CarFixture, EngineRunsOnlyAfterItsDelayedStart) {
    vc->engineStartDelay = 1.5f;
    settle();
    vc->StartEngine();
    EXPECT_TRUE(vc->engineStarting());
    // The delay counts from StartEngine, not from the start of the world: 84 frames are short of
    // the 90 in 1.5 s, and the next 12 bring it to 96.
    seconds(1.4f);
    EXPECT_FALSE(vc->engineRunning);
    seconds(0.2f);
    EXPECT_TRUE(vc->engineRunning);
    EXPECT_FALSE(vc->engineStarting());
    world.input().setKey("up", true);
    seconds(1.0f);
    EXPECT_GT(vc->speed, 5.0f);
}

TEST_F(CarFixture, FullThrottleForThreeSecondsGivesAPlausibleSpeed) {
    vc->engineRunning = true;
    settle();
    Vec3 start = pos();
    world.input().setKey("up", true);
    seconds(3.0f);
    // 2000 N m on 0.4 m wheels moving 1200 kg: about 4 m/s^2, so some 40 km/h after 3 s.
    EXPECT_GT(vc->speed, 30.0f);
    // At about 4.2 m/s^2 the ideal is 12.5 m/s, or 45 km/h, and roughly 19 m travelled; the bounds
    // leave room for losses on both figures.
    EXPECT_LT(vc->speed, 60.0f);
    EXPECT_NEAR(vc->forwardSpeed(), vc->speed, 0.5f) << "going forwards";
    EXPECT_GT(pos().z - start.z, 12.0f);
    EXPECT_LT(std::abs(pos().x - start.x), 0.3f) << "straight on";
}

TEST_F(CarFixture, TopSpeedCapsTheDrive) {
    vc->engineRunning = true;
    // Uncapped, the car would gain some 15 km/h each second and be near 75 after 5 s, so ending
    // close to 20 shows the limit at work.
    vc->topSpeed = 20.0f;
    settle();
    world.input().setKey("up", true);
    seconds(5.0f);
    EXPECT_GT(vc->speed, 17.0f);
    EXPECT_LT(vc->speed, 22.0f);
}

TEST_F(CarFixture, SteeringRightTurnsTowardsPositiveX) {
    vc->engineRunning = true;
    settle();
    world.input().setKey("up", true);
    seconds(1.0f);
    world.input().setKey("right", true);
    seconds(2.0f);
    Vec3 f = car->transform().forward();
    // Heading is 0 along +z and grows towards +x: a forward vector of (0.5, 0, 0.87) gives about
    // 30 degrees.
    float heading = glm::degrees(std::atan2(f.x, f.z));
    EXPECT_GT(heading, 30.0f);
    EXPECT_GT(pos().x, 2.0f);
    EXPECT_GT(vc->steerAngle(), 30.0f);
}

TEST_F(CarFixture, TorqueSettingChangesAcceleration) {
    // Each call builds a fresh rig, so neither run inherits speed or pressed keys from the other.
    auto speedAfter = [](float torque) {
        CarRig f;
        f.vc->engineRunning = true;
        f.vc->SetEngineTorque(torque);
        f.seconds(1.0f);
        f.world.input().setKey("up", true);
        f.seconds(2.0f);
        return f.vc->speed;
    };
    float weak = speedAfter(250.0f);
    float normal = speedAfter(2000.0f);
    EXPECT_GT(weak, 1.0f);
    // The torques differ by a factor of 8; asking for 4 allows for resistance and for the slip of
    // a strong start.
    EXPECT_GT(normal, 4.0f * weak);
}

TEST_F(CarFixture, BrakingStopsFasterThanCoasting) {
    vc->engineRunning = true;
    settle();
    world.input().setKey("up", true);
    seconds(3.0f);
    // The throttle is released before braking so that the drive does not work against the brakes.
    world.input().setKey("up", false);
    float before = vc->speed;
    world.input().setKey("space", true);
    seconds(1.0f);
    EXPECT_LT(vc->speed, before - 20.0f);
    seconds(2.0f);
    EXPECT_LT(vc->speed, 0.5f);
}

TEST_F(CarFixture, ReversesOnceStopped) {
    vc->engineRunning = true;
    settle();
    // The car is already at rest, so the key that otherwise brakes makes it go backwards, and
    // forwardSpeed turns negative.
    world.input().setKey("down", true);
    seconds(2.0f);
    EXPECT_LT(vc->forwardSpeed(), -5.0f);
    EXPECT_GE(vc->forwardSpeed(), -vc->reverseTopSpeed - 1.0f);
}

TEST_F(CarFixture, OnScreenPedalDrivesLikeTheKeyboard) {
    vc->engineRunning = true;
    settle();
    // Set once and never refreshed: the pedal value has to hold for all 120 frames.
    DrivingInput::of(world).setScreenThrottle(1.0f);
    seconds(2.0f);
    EXPECT_GT(vc->speed, 15.0f);
}

TEST_F(CarFixture, SameDriveSameResult) {
    auto run = [] {
        CarRig f;
        f.vc->engineRunning = true;
        f.world.input().setKey("up", true);
        f.seconds(1.5f);
        f.world.input().setKey("left", true);
        f.seconds(1.5f);
        return f.pos();
    };
    // Exact equality is intended. Two fresh worlds given the same inputs at the same frames must
    // end at identical coordinates, so anything random or timed by the clock would break this.
    EXPECT_EQ(run(), run());
}

TEST_F(CarFixture, RegistryKnowsTheActivePlayerVehicle) {
    auto& reg = VehicleRegistry::of(world);
    EXPECT_EQ(reg.activePlayerVehicle(), vc);
    // Switching an object on or off shows in the registry at once, without a frame in between.
    car->setActive(false);
    EXPECT_FALSE(reg.hasActivePlayerVehicle());
    GameObject& ai = makeCar("Traffic", {10, 1, 0});
    ai.getComponent<VehicleController>()->isPlayerVehicle = false;
    EXPECT_FALSE(reg.hasActivePlayerVehicle()) << "a traffic car is no player vehicle";
    car->setActive(true);
    EXPECT_EQ(reg.activePlayerVehicle(), vc);
    world.scene().destroy(*car);
    // After destroy a frame runs before the registry is asked; from here on car and vc must not be
    // used.
    world.step(kFrame);
    EXPECT_FALSE(reg.hasActivePlayerVehicle());
}

TEST_F(CarFixture, ReactivatedCarDrivesOnANewBody) {
    vc->engineRunning = true;
    settle();
    car->setActive(false);
    seconds(0.1f);
    car->setActive(true);
    // The engine is not switched on again, so its running state has to survive the deactivation.
    world.input().setKey("up", true);
    seconds(2.0f);
    EXPECT_GT(vc->speed, 15.0f);
}

TEST_F(CarFixture, ChaseCameraSettlesBehindAndAboveTheCar) {
    GameObject& camObj = world.scene().createObject("Camera");
    auto& cam = camObj.addComponent<ChaseCamera>();
    cam.SetTarget(car);
    cam.SetHeight(4.0f);
    cam.SetDistance(8.0f);
    vc->engineRunning = true;
    settle();
    world.input().setKey("up", true);
    world.input().setKey("right", true);
    seconds(2.0f);
    world.input().setKey("up", false);
    world.input().setKey("right", false);
    world.input().setKey("space", true);
    seconds(4.0f); // stopped; the camera has caught up
    Vec3 target = car->transform().position();
    Vec3 c = camObj.transform().position();
    EXPECT_NEAR(c.y, target.y + 4.0f, 0.05f);
    // Distance is measured on the ground plane only, apart from the height: 8 back and 4 up is
    // about 8.9 in a straight line.
    Vec3 flat = Vec3(target.x - c.x, 0, target.z - c.z);
    EXPECT_NEAR(glm::length(flat), 8.0f, 0.05f);
    Vec3 fwd = car->transform().forward();
    // A dot product above 0.99 keeps the camera within about 8 degrees of straight behind; the
    // 0.95 used for its view allows about 18.
    EXPECT_GT(glm::dot(glm::normalize(flat), glm::normalize(Vec3(fwd.x, 0, fwd.z))), 0.99f)
        << "behind the car";
    EXPECT_GT(glm::dot(camObj.transform().forward(), glm::normalize(target - c)), 0.95f) << "looking at it";
}

TEST(DrivingControls, TakesOnlyTheThreeModes) {
    World world;
    auto& dc = DrivingControls::of(world);
    EXPECT_EQ(dc.mode(), DrivingControls::TouchButtons);
    EXPECT_TRUE(dc.setMode(2));
    EXPECT_FALSE(dc.setMode(3));
    EXPECT_FALSE(dc.setMode(-1));
    // The rejected values leave the last accepted mode in place.
    EXPECT_EQ(dc.mode(), 2);
}

// One row of inputs followed by the expected results. The cases fill it by position, so reordering
// fields would silently change their meaning.
struct InputCase {
    const char* name;
    int mode;
    std::vector<std::string> keys;
    float screenThrottle, screenSteer, tilt;
    float throttle, brake, steer;
};

class DrivingInputMerge : public ::testing::TestWithParam<InputCase> {};

// The mode picks which analogue source may steer: the screen value in modes 0 and 2, tilt in mode
// 1. Among the sources that count, the larger magnitude wins, so in mode 1 a right key at 1 beats
// a tilt of -0.3.
TEST_P(DrivingInputMerge, StrongestSourceWins) {
    const InputCase& c = GetParam();
    World world;
    DrivingControls::of(world).setMode(c.mode);
    for (const auto& k : c.keys)
        world.input().setKey(k, true);
    auto& in = DrivingInput::of(world);
    in.setScreenThrottle(c.screenThrottle);
    in.setScreenSteer(c.screenSteer);
    in.setTilt(c.tilt);
    // No frame is stepped after the inputs are set, so the getters must reflect them immediately.
    EXPECT_FLOAT_EQ(in.throttle(), c.throttle);
    EXPECT_FLOAT_EQ(in.brake(), c.brake);
    EXPECT_FLOAT_EQ(in.steer(), c.steer);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, DrivingInputMerge,
    ::testing::Values(InputCase{"nothing", 0, {}, 0, 0, 0, 0, 0, 0},
                      InputCase{"arrow_up", 0, {"up"}, 0, 0, 0, 1, 0, 0},
                      InputCase{"wasd_s_and_a", 0, {"s", "a"}, 0, 0, 0, 0, 1, -1},
                      InputCase{"screen_pedal_half", 0, {}, 0.5f, 0, 0, 0.5f, 0, 0},
                      InputCase{"key_beats_half_pedal", 0, {"w"}, 0.5f, 0, 0, 1, 0, 0},
                      InputCase{"buttons_steer_in_mode_0", 0, {}, 0, 0.7f, -0.9f, 0, 0, 0.7f},
                      InputCase{"wheel_steers_in_mode_2", 2, {}, 0, -0.4f, 0.9f, 0, 0, -0.4f},
                      InputCase{"tilt_steers_in_mode_1", 1, {}, 0, 0.8f, -0.3f, 0, 0, -0.3f},
                      InputCase{"key_beats_weaker_tilt", 1, {"right"}, 0, 0, -0.3f, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrivingInput, GamepadTriggersAndSpaceBrake) {
    World world;
    auto& in = DrivingInput::of(world);
    // Analogue values pass through unscaled when no key competes with them.
    world.input().setAxisSource("Throttle", "gamepad", 0.6f);
    world.input().setAxisSource("Horizontal", "gamepad", -0.5f);
    EXPECT_FLOAT_EQ(in.throttle(), 0.6f);
    EXPECT_FLOAT_EQ(in.steer(), -0.5f);
    // The handbrake is a separate signal that space sets, and the trigger alone does not raise it.
    EXPECT_FALSE(in.handbrake());
    world.input().setKey("space", true);
    EXPECT_TRUE(in.handbrake());
}

} // namespace
} // namespace gw
