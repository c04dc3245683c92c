/*
 * Holds one driving-controls setting per World as a service, so callers of of() with the same
 * world share and change the same object.
 */
#include "engine/vehicle/DrivingControls.h"

#include <memory>

#include "engine/core/World.h"

namespace gw {

DrivingControls& DrivingControls::of(World& world) {
    if (auto* c = world.service<DrivingControls>()) return *c;
    auto c = std::make_shared<DrivingControls>();
    world.setService<DrivingControls>(c);
    return *c;
}

bool DrivingControls::setMode(int mode) {
    if (mode < TouchButtons || mode > SteeringWheel) return false;
    mode_ = mode;
    return true;
}

} // namespace gw
