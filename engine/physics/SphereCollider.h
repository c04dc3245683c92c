/*
 * Gives a collider the shape of a sphere, built afresh from its radius, before the object's scale
 * applies.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace gw {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    ShapeDesc shape() const override { return ShapeDesc::sphere(radius_); }
    static void reflect(TypeBuilder<SphereCollider>& t);

private:
    float radius_ = 0.5f;
};

} // namespace gw
