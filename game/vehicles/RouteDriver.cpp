#include "game/vehicles/RouteDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/VehicleController.h"
#include "game/world/VehicleRoutes.h"

namespace gw {

namespace {
constexpr double kReplanSeconds = 2.0;
// How far ahead on the route the bot aims, and the pace it keeps.
constexpr float kLookAhead = 8.0f;
constexpr float kCruiseKmh = 32.0f;
constexpr float kCornerKmh = 14.0f;
constexpr double kStuckSeconds = 1.5;
constexpr double kReverseSeconds = 1.6;
constexpr float kSharpTurnDegrees = 35.0f;
// A detour point this near counts as reached: the next one takes over.
constexpr float kReachedWithin = 2.5f;

Vec3 flatOf(Vec3 v) {
    v.y = 0.0f;
    return v;
}

// The route bends by more than kSharpTurnDegrees at `corner` (coming from `before`, going on to
// `next`), and the vehicle at `at` has not passed that corner yet.
bool sharpTurn(Vec3 at, Vec3 before, Vec3 corner, Vec3 next) {
    Vec3 in = corner - before, out = next - corner, ahead = corner - at;
    in.y = out.y = ahead.y = 0;
    if (glm::length(in) < 0.01f || glm::length(out) < 0.01f || glm::dot(ahead, in) <= 0.0f) return false;
    return glm::dot(glm::normalize(in), glm::normalize(out)) < std::cos(glm::radians(kSharpTurnDegrees));
}

} // namespace

std::vector<Vec3> RouteDriver::widenBends(std::vector<Vec3> route, float clearance) {
    if (clearance <= 0.0f || route.size() < 3) return route;
    std::vector<Vec3> out = route;
    for (std::size_t i = 1; i + 1 < route.size(); ++i) {
        Vec3 in = route[i] - route[i - 1], on = route[i + 1] - route[i];
        in.y = on.y = 0.0f;
        if (glm::length(in) < 0.01f || glm::length(on) < 0.01f) continue;
        Vec3 outward = glm::normalize(in) - glm::normalize(on);
        // A bend of a few degrees has no inside worth keeping clear of.
        if (glm::length(outward) < 0.15f) continue;
        // Not past the legs' own length, so a short leg is not thrown across the street.
        float room = std::min({clearance, 0.5f * glm::length(in), 0.5f * glm::length(on)});
        out[i] += glm::normalize(outward) * room;
    }
    return out;
}

void RouteDriver::letGo(World& world) {
    world.input().setAxisSource("Vertical", "bot", 0.0f);
    world.input().setAxisSource("Horizontal", "bot", 0.0f);
}

void RouteDriver::holdStill(World& world, const VehicleController* controller) {
    float kmh = controller ? controller->forwardSpeed() : 0.0f;
    world.input().setAxisSource("Vertical", "bot", kmh > 1.0f ? -1.0f : (kmh < -1.0f ? 1.0f : 0.0f));
    world.input().setAxisSource("Horizontal", "bot", 0.0f);
    movingAt_ = world.time().realtimeSinceStartup();
    reverseUntil_ = 0.0;
}

void RouteDriver::reset() {
    route_.reset();
    mustPass_.clear();
    postsKnown_ = false;
    replanAt_ = movingAt_ = reverseUntil_ = 0.0;
}

float RouteDriver::drive(World& world, GameObject& vehicle, const VehicleController* controller,
                         Vec3 target) {
    Vec3 at = vehicle.transform().position();
    double now = world.time().realtimeSinceStartup();
    if (!route_ || now >= replanAt_) {
        Navigation& nav = Navigation::of(world);
        NavPath path;
        if (nav.calculatePath(at, target, path, &vehicleRouteCosts()) && !path.corners.empty())
            plan(world, vehicle, widenBends(path.corners, cornerClearance_));
        else
            plan(world, vehicle, {at, target});
        // Heading straight for the target while the mesh still bakes, and asking again next frame.
        replanAt_ = nav.baking() ? now : now + kReplanSeconds;
    }
    return steerTo(world, vehicle, controller, target);
}

void RouteDriver::plan(World& world, GameObject& vehicle, std::vector<Vec3> corners) {
    mustPass_.assign(corners.size(), false);
    if (!keepClear_ || corners.size() < 2) {
        route_ = std::move(corners);
        return;
    }
    PhysicsWorld& physics = PhysicsWorld::of(world);
    if (!postsKnown_ || physics.staticRevision() != postsRevision_) {
        posts_ = RouteClearance::postsOf(physics);
        postsRevision_ = physics.staticRevision();
        postsKnown_ = true;
    }
    std::vector<RouteClearance::Point> clear =
        RouteClearance::keepClear(corners, posts_, RouteClearance::halfWidthOf(vehicle));
    route_.emplace();
    mustPass_.clear();
    for (const RouteClearance::Point& p : clear) {
        route_->push_back(p.at);
        mustPass_.push_back(p.mustPass);
    }
}

float RouteDriver::driveStraight(World& world, GameObject& vehicle, const VehicleController* controller,
                                 Vec3 target) {
    route_ = std::vector<Vec3>{target};
    mustPass_.clear();
    replanAt_ = world.time().realtimeSinceStartup();
    return steerTo(world, vehicle, controller, target);
}

float RouteDriver::steerTo(World& world, GameObject& vehicle, const VehicleController* controller,
                           Vec3 target) {
    Vec3 at = vehicle.transform().position();
    double now = world.time().realtimeSinceStartup();
    // Aim at the first route point far enough ahead; the target itself at the end. A nearer corner
    // where the route turns sharply is not skipped: cutting it would run into the wall it goes round.
    // A planned route starts where the vehicle was when it was planned: that point is soon behind,
    // and aiming at it would turn the vehicle round.
    Vec3 aim = target;
    const std::vector<Vec3>& r = *route_;
    for (std::size_t i = r.size() > 1 ? 1 : 0; i < r.size(); ++i) {
        if (groundDistance(at, r[i]) >= kLookAhead) {
            aim = r[i];
            break;
        }
        if (i > 0 && i < mustPass_.size() && mustPass_[i] && groundDistance(at, r[i]) > kReachedWithin &&
            glm::dot(flatOf(r[i] - at), flatOf(r[i] - r[i - 1])) > 0.0f) {
            aim = r[i];
            break;
        }
        if (i > 0 && i + 1 < r.size() && sharpTurn(at, r[i - 1], r[i], r[i + 1])) {
            aim = r[i];
            break;
        }
    }
    float left = groundDistance(at, target);
    Vec3 forward = vehicle.transform().forward();
    forward.y = 0;
    Vec3 toAim = aim - at;
    toAim.y = 0;
    if (glm::length(toAim) < 0.01f || glm::length(forward) < 0.01f) {
        letGo(world);
        return left;
    }
    float angle = signedAngle(glm::normalize(forward), glm::normalize(toAim), {0, 1, 0});
    float steer = glm::clamp(angle / 30.0f, -1.0f, 1.0f);
    float kmh = controller ? controller->forwardSpeed() : 0.0f;
    float wanted = std::fabs(angle) > 35.0f ? kCornerKmh : kCruiseKmh;
    float pedal = kmh < wanted ? 1.0f : (kmh > wanted + 8.0f ? -0.4f : 0.0f);
    // Wedged against something: back off with the wheel turned the other way, then try again.
    bool engineOn = controller && controller->engineRunning && controller->canControl;
    if (now < reverseUntil_) {
        pedal = -1.0f;
        steer = -steer;
    } else if (engineOn && std::fabs(kmh) < 2.0f) {
        if (now - movingAt_ > kStuckSeconds) {
            reverseUntil_ = now + kReverseSeconds;
            movingAt_ = reverseUntil_;
            route_.reset();
        }
    } else {
        movingAt_ = now;
    }
    world.input().setAxisSource("Vertical", "bot", pedal);
    world.input().setAxisSource("Horizontal", "bot", steer);
    return left;
}

void RouteDriver::driveThrough(World& world, GameObject& vehicle, const VehicleController* controller,
                               Vec3 target, float aimBeyond, float straightIn) {
    Vec3 to = target - vehicle.transform().position();
    to.y = 0.0f;
    Vec3 aim = target;
    if (glm::length(to) > 0.1f) aim += glm::normalize(to) * aimBeyond;
    if (glm::length(to) < straightIn)
        driveStraight(world, vehicle, controller, aim);
    else
        drive(world, vehicle, controller, aim);
}

} // namespace gw
