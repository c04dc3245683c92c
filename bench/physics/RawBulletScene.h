#pragma once
// A BenchLevel built on Bullet alone, the way a game would use the library directly: the same
// collision objects, shapes, filters and vehicles the engine hands Bullet, stepped and queried with
// no scene objects around them. It is the yardstick the engine's physics is measured against.
#include <memory>
#include <utility>
#include <vector>

#include "bench/physics/BenchLevel.h"

class btCollisionObject;
class btRigidBody;

namespace gw {

class RawBulletScene {
public:
    explicit RawBulletScene(const BenchLevel& level);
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
