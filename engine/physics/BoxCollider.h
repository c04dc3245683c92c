#pragma once
#include "engine/physics/Collider.h"

namespace gw {

class BoxCollider : public Collider {
public:
    /// Full size along each local axis.
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

    ShapeDesc shape() const override { return ShapeDesc::box(size_ * 0.5f); }
    static void reflect(TypeBuilder<BoxCollider>& t);

private:
    Vec3 size_{1.0f, 1.0f, 1.0f};
};

} // namespace gw
