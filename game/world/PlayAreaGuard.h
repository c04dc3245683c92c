#pragma once
// The safety net under the world's edge. The ground ends somewhere, and a fence can be jumped or
// climbed by a machine going fast enough; a machine past the ground's edge, or fallen below it, has
// no way back and the level could only be restarted. Then the machine is put back at the level's
// spawn point (the same respawn a level's own reset uses). Lives on the environment's ground, which
// knows how far it reaches.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gw {

template <class T> class TypeBuilder;

class PlayAreaGuard : public Component {
public:
    static void reflect(TypeBuilder<PlayAreaGuard>& t);

    /// (minX, minZ, maxX, maxZ) in world space: where there is ground under a machine.
    Vec4 area{-200.0f, -200.0f, 200.0f, 200.0f};
    /// Below this height a machine has fallen off the world (the lowest ground is well above it).
    float lowest = -20.0f;

    /// Whether a machine at `position` has left the playable ground.
    bool outside(Vec3 position) const;

    void update() override;

private:
    /// Seconds left before the guard looks again: the respawn takes a moment to move the machine.
    float wait_ = 0.0f;
};

} // namespace gw
