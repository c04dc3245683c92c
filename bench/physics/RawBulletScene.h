#pragma once
// A BenchLevel built on Bullet alone, the way its manual has a game use the library directly: each
// object made with its shape and added once, in the level's order; a body of one shape is that shape
// (a car, whose chassis sits above the body's origin, is a compound of one offset child); Bullet's
// default sleeping; the same collision groups, filters and vehicles the engine needs. Stepped and
// queried with no scene objects around it, it is the yardstick the engine's physics is measured
// against.
#include <memory>
#include <utility>
#include <vector>

#include "bench/physics/BenchLevel.h"

class btCollisionObject;
class btRigidBody;

namespace gw {

class RawBulletScene {
public:
    /// Which objects get their bounds recomputed each step: Bullet's default is every one; its best
    /// setting for a level whose static objects do not move is only the awake ones
    /// (setForceUpdateAllAabbs(false)), which is what the engine does.
    enum class Bounds { EveryObject, AwakeOnly };

    explicit RawBulletScene(const BenchLevel& level, Bounds bounds = Bounds::EveryObject);
    ~RawBulletScene();
    RawBulletScene(const RawBulletScene&) = delete;
    RawBulletScene& operator=(const RawBulletScene&) = delete;

    /// One fixed step: drive the cars, simulate, collect trigger contacts, read every pose back.
    void step(float dt);
    /// Nearest solid along the ray; the distance, or a negative number when nothing is hit.
    float raycast(Vec3 origin, Vec3 direction, float maxDistance) const;
    /// Dynamic bodies (cars excluded) that Bullet has put to sleep.
    int sleepingBodies() const;
    /// Where the level's body `i` (cars after the bodies) stood after the last step.
    Vec3 bodyPosition(int i) const { return poses_[static_cast<std::size_t>(i)].first; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> contacts_;
    std::vector<std::pair<Vec3, Quat>> poses_;
    int steps_ = 0;
};

} // namespace gw
