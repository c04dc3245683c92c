#pragma once
#include "engine/physics/Collider.h"

namespace gw {

class BoxCollider : public Collider {
public:
    /// Full size along each local axis.
    Vec3 size{1.0f, 1.0f, 1.0f};

    ShapeDesc shape() const override { return ShapeDesc::box(size * 0.5f); }
    static void reflect(TypeBuilder<BoxCollider>& t);
};

} // namespace gw
