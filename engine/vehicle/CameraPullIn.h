#pragma once
// Keeps a camera in front of what stands between it and what it watches: a static collider (or a
// sight-blocking trigger: a lamp post) on the line from the watched point to the camera's wanted
// place pulls the camera in along that line, to just before it. Pulling in is quick, so the obstacle
// hardly shows; letting out again is slow, so a post that flickers past the line does not make the
// camera bounce.
#include "engine/core/Math.h"

namespace gw {

class PhysicsWorld;

class CameraPullIn {
public:
    /// The camera stays this far in front of the obstacle.
    float margin = 0.4f;
    /// Share of the way eased per second, pulling in and letting out.
    float pullIn = 20.0f;
    float letOut = 2.0f;
    /// Never nearer the watched point than this.
    float nearest = 1.0f;
    /// Besides the line to the watched point, lines to points this far beside, above and below it
    /// are kept clear too, so a post that hides half the machine counts; a point the watched one
    /// cannot see (under the ground) is left out.
    float spread = 1.2f;

    /// Where the camera shows this frame, for a wanted place and the point it watches. With no
    /// physics the wanted place itself. The first call after reset takes the result at once.
    Vec3 place(PhysicsWorld* physics, Vec3 watched, Vec3 wanted, float dt);
    void reset() { placed_ = false; }
    /// Share of the way from the watched point to the wanted place the camera stands at.
    float share() const { return share_; }

private:
    bool placed_ = false;
    float share_ = 1.0f;
};

} // namespace gw
