#pragma once
// The bot's hands on a drivable vehicle: it follows the navigation-mesh route to a target with the
// steering and pedal axes a stick or the on-screen pedals feed, slows into corners, and backs off
// with the wheel turned the other way when the vehicle is wedged. Every drivable kind's skill uses it
// to reach its work spot.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/vehicles/RouteClearance.h"

namespace gw {

class GameObject;
class VehicleController;
class World;

class RouteDriver {
public:
    /// One frame of driving `vehicle` toward `target`. Returns the distance left on the ground plane.
    float drive(World& world, GameObject& vehicle, const VehicleController* controller, Vec3 target);
    /// The same, straight at the target without a route: for the last metres onto something the
    /// vehicle must touch (a mud pile), where a route's corners would lead round it.
    float driveStraight(World& world, GameObject& vehicle, const VehicleController* controller, Vec3 target);
    /// Drives over `target` rather than up to it: aims `aimBeyond` past it on the line from the
    /// vehicle, so the blade or the nozzle stays on that line, and heads straight for it once it is
    /// nearer than `straightIn`.
    void driveThrough(World& world, GameObject& vehicle, const VehicleController* controller, Vec3 target,
                      float aimBeyond, float straightIn);
    /// Both axes back to rest.
    void letGo(World& world);
    /// Brakes to a stop and waits, on purpose: the time spent waiting does not count as being wedged.
    void holdStill(World& world, const VehicleController* controller);
    /// A new level: forget the route and the stuck clock.
    void reset();
    /// How far each bend of the route is moved out of its inside, for a vehicle too long to follow
    /// the mesh's bends (which pass a wall's corner at the agent's radius) without its flank
    /// catching the corner. 0, the default, follows the mesh's bends as they are.
    void setCornerClearance(float metres) { cornerClearance_ = metres; }
    /// `route` with every inner bend moved `clearance` out of the inside of its turn, along the
    /// bisector, but never by more than half of either leg next to it. Straight runs stay as they are.
    static std::vector<Vec3> widenBends(std::vector<Vec3> route, float clearance);
    /// Whether planned routes are led round pines, boulders and posts closer to them than half the
    /// vehicle's width (RouteClearance). On by default.
    void setKeepClear(bool on) { keepClear_ = on; }

private:
    float steerTo(World& world, GameObject& vehicle, const VehicleController* controller, Vec3 target);
    void plan(World& world, GameObject& vehicle, std::vector<Vec3> corners);
    std::optional<std::vector<Vec3>> route_;
    // Parallel to route_: the detour points beside a post, which are gone through, not cut past.
    std::vector<bool> mustPass_;
    std::vector<RouteClearance::Post> posts_;
    std::uint64_t postsRevision_ = 0;
    bool postsKnown_ = false;
    bool keepClear_ = true;
    double replanAt_ = 0.0;
    double movingAt_ = 0.0;
    double reverseUntil_ = 0.0;
    float cornerClearance_ = 0.0f;
};

} // namespace gw
