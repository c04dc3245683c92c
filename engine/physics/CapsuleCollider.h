#pragma once
#include "engine/physics/Collider.h"

namespace gw {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    /// Total height including both caps.
    float height = 2.0f;
    /// Axis the height runs along: 0 X, 1 Y, 2 Z.
    int direction = 1;

    ShapeDesc shape() const override { return ShapeDesc::capsule(radius, height, direction); }
    static void reflect(TypeBuilder<CapsuleCollider>& t);
};

} // namespace gw
