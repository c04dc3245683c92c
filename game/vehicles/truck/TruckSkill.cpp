#include "game/vehicles/truck/TruckSkill.h"

#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/RouteDriver.h"
#include "game/world/GpsHandler.h"

namespace gw {

namespace {

constexpr float kCornerClearance = 3.5f;
// How far ahead of the truck's middle, and how far to either side, a traffic car makes it wait:
// half the truck's length and a car's length of gap, and a lane and a half.
constexpr float kLookOut = 11.0f;
constexpr float kLaneHalfWidth = 3.0f;
// How far beside an oncoming car the truck aims to pass it: clear of the car's sensor.
constexpr float kPassWide = 4.5f;
// How long the truck waits for a car ahead that does not move, and how long it then backs off.
constexpr double kLongestWait = 3.0;
constexpr double kBackOffSeconds = 1.5;

class TruckSkill : public VehicleSkill {
public:
    // The truck with its load is about ten metres long: round a corner at the mesh's bend its flank
    // meets the fences that stand at the kerb (the road-works site's corners).
    // It keeps to the mesh's legs past pines and boulders: the truck levels' times and the order
    // of what they ask were set on those routes, and off-road 30, led round the pine it grazes at
    // (-30, 95), would drop 10 s below off-road 26 and break that order.
    TruckSkill() {
        driver_.setCornerClearance(kCornerClearance);
        driver_.setKeepClear(false);
    }
    void play(World& world, LevelContext& context) override {
        GameObject* vehicle = context.playerObject();
        std::optional<Vec3> goal = routeEnd();
        if (!vehicle || !goal) return letGo(world);
        if (giveWay(world, *vehicle, context.playerController())) return;
        driver_.drive(world, *vehicle, context.playerController(), *goal);
    }
    void letGo(World& world) override { driver_.letGo(world); }
    void reset(World& world) override {
        driver_.reset();
        waitingSince_ = -1.0;
        backUntil_ = 0.0;
        driver_.letGo(world);
    }

private:
    struct CarAhead {
        Vec3 position;
        float aside; // to the truck's right (+) or left (-)
        bool facing; // coming head-on
    };
    // The nearest traffic car close in front of the truck, within a lane and a half of its line.
    static std::optional<CarAhead> trafficAhead(World& world, GameObject& vehicle) {
        Vec3 at = vehicle.transform().position();
        Vec3 forward = vehicle.transform().forward();
        forward.y = 0.0f;
        if (glm::length(forward) < 0.01f) return std::nullopt;
        forward = glm::normalize(forward);
        Vec3 right(forward.z, 0.0f, -forward.x);
        std::optional<CarAhead> nearest;
        float nearestAhead = kLookOut;
        for (GameObject* car : world.scene().findAllWithTag("AICar")) {
            if (!car->activeInHierarchy()) continue;
            Vec3 d = car->transform().position() - at;
            d.y = 0.0f;
            float ahead = glm::dot(d, forward), aside = glm::dot(d, right);
            if (ahead < 2.0f || ahead > nearestAhead || std::fabs(aside) > kLaneHalfWidth) continue;
            Vec3 carForward = car->transform().forward();
            carForward.y = 0.0f;
            bool facing =
                glm::length(carForward) > 0.01f && glm::dot(glm::normalize(carForward), forward) < -0.7f;
            nearest = CarAhead{car->transform().position(), aside, facing};
            nearestAhead = ahead;
        }
        return nearest;
    }

    // A car crossing the junction ahead or going the same way is waited for, as a driver would. One
    // coming head-on has stopped for the truck (its sensor sees it) and would wait for ever: the
    // truck goes round it, on the side away from it, and the car drives on once the truck is clear.
    bool giveWay(World& world, GameObject& vehicle, const VehicleController* controller) {
        double now = world.time().realtimeSinceStartup();
        if (now < backUntil_) {
            driver_.holdStill(world, controller);
            world.input().setAxisSource("Vertical", "bot", -1.0f);
            return true;
        }
        std::optional<CarAhead> car = trafficAhead(world, vehicle);
        if (!car) {
            waitingSince_ = -1.0;
            return false;
        }
        if (!car->facing) {
            // A car that stays put has stopped for the truck's nose in its way: back off and let it go.
            if (waitingSince_ < 0.0) waitingSince_ = now;
            if (now - waitingSince_ > kLongestWait) {
                backUntil_ = now + kBackOffSeconds;
                waitingSince_ = -1.0;
            }
            driver_.holdStill(world, controller);
            return true;
        }
        Vec3 forward = vehicle.transform().forward();
        forward.y = 0.0f;
        forward = glm::normalize(forward);
        Vec3 right(forward.z, 0.0f, -forward.x);
        Vec3 aim = car->position + right * (car->aside >= 0.0f ? -kPassWide : kPassWide) + forward * 2.0f;
        driver_.driveStraight(world, vehicle, controller, aim);
        return true;
    }

    // Where the route line on the screen ends: the bot drives where the player is shown to go.
    static std::optional<Vec3> routeEnd() {
        const GpsHandler* gps = GpsHandler::instance.get();
        const LineRenderer* line = gps ? gps->lineRenderer.get() : nullptr;
        if (!line || !line->gameObject().activeInHierarchy() || line->positions.empty()) return std::nullopt;
        return line->positions.back();
    }

    RouteDriver driver_;
    double waitingSince_ = -1.0;
    double backUntil_ = 0.0;
};

} // namespace

std::unique_ptr<VehicleSkill> makeTruckSkill() {
    return std::make_unique<TruckSkill>();
}

} // namespace gw
