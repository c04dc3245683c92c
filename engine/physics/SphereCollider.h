#pragma once
#include "engine/physics/Collider.h"

namespace gw {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ShapeDesc shape() const override { return ShapeDesc::sphere(radius); }
    static void reflect(TypeBuilder<SphereCollider>& t);
};

} // namespace gw
