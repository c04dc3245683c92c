#pragma once
// A constant spinner for wheels, masts and other turning parts. Switched on and off by enabling the
// component; it turns in scaled time, so it stands still while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class AutoRotate : public Component {
public:
    /// The turning axis in the object's own space.
    Vec3 axis{0.0f, 1.0f, 0.0f};
    /// Degrees per second.
    float rotSpeed = 100.0f;

    void update() override;
    static void reflect(TypeBuilder<AutoRotate>& t);
};

} // namespace gw
