#pragma once
// One level layout, built twice: as scene objects for the engine and straight on Bullet (see
// RawBulletScene), so that each benchmark compares the two on exactly the same work.
#include <vector>

#include "engine/core/Math.h"

namespace gw {

class World;

class BenchLevel {
public:
    struct Box {
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
        Vec3 size{1.0f};
        bool trigger = false;
    };
    struct Body {
        Vec3 position{0.0f};
        bool sphere = false;
        float mass = 20.0f;
        Vec3 velocity{0.0f};
    };
    struct Car {
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
    };

    std::vector<Box> statics; // ground, walls, props and trigger zones
    std::vector<Body> bodies;
    std::vector<Car> cars;

    /// A busy level: ground, walls, 40 trigger zones on a ring that 4 driven cars circle, and
    /// `bodies` crates and balls in stacks, some of them set moving.
    static BenchLevel busy(int bodies);
    /// A prop-rich level at rest: the ground and `props` static boxes, nothing that moves.
    static BenchLevel props(int props);

    /// Builds the level as scene objects (colliders, rigid bodies, vehicle controllers driven by the
    /// "up" and "right" keys).
    void build(World& world) const;
};

} // namespace gw
