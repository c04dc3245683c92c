#pragma once
// A constant spinner for wheels, masts and fans. Other components switch it on and off by enabling it;
// it turns on scaled time, so it stands still while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class AutoRotate : public Component {
public:
    Vec3 axis{0.0f, 1.0f, 0.0f};
    float rotSpeed = 100.0f; // degrees per second

    void update() override;
    static void reflect(TypeBuilder<AutoRotate>& t);
};

} // namespace gw
