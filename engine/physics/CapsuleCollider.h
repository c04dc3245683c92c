#pragma once
#include "engine/physics/Collider.h"

namespace gw {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// Total height including both caps.
    float height() const { return height_; }
    void setHeight(float height);
    /// Axis the height runs along: 0 X, 1 Y, 2 Z.
    int direction() const { return direction_; }
    void setDirection(int direction);

    ShapeDesc shape() const override { return ShapeDesc::capsule(radius_, height_, direction_); }
    static void reflect(TypeBuilder<CapsuleCollider>& t);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace gw
