#pragma once
// One wheel of a vehicle, as data.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

struct VehicleWheel {
    /// Where the suspension is fixed, in the vehicle's own space (the wheel hangs below it).
    Vec3 position{0.0f};
    float radius = 0.4f;
    /// Turned by the steering.
    bool steering = false;
    /// Driven by the engine.
    bool powered = false;
    /// Optional visual: placed and spun to follow the simulated wheel.
    Ref<GameObject> model;

    static void reflect(TypeBuilder<VehicleWheel>& t) {
        t.name("VehicleWheel");
        t.field("position", &VehicleWheel::position);
        t.field("radius", &VehicleWheel::radius);
        t.field("steering", &VehicleWheel::steering);
        t.field("powered", &VehicleWheel::powered);
        t.field("model", &VehicleWheel::model);
    }
};

} // namespace gw
