#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace gw {

class Collider;
class Rigidbody;

struct RaycastHit {
    Ref<Collider> collider;
    /// The collider's body, if it has one.
    Ref<Rigidbody> rigidbody;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

} // namespace gw
