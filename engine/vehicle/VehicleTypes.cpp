/*
 * Fills the given type registry with the driving types, one add call per type, and keeps no state
 * of its own.
 */
#include "engine/vehicle/VehicleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/DrivingButton.h"
#include "engine/vehicle/DrivingControlsPanel.h"
#include "engine/vehicle/DrivingInputFeed.h"
#include "engine/vehicle/SteeringWheel.h"
#include "engine/vehicle/TiltSteering.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleWheel.h"

namespace gw {

void registerVehicleTypes(TypeRegistry& registry) {
    // A plain struct rather than a component, but it has a static reflect and is registered
    // through the same call.
    registry.add<VehicleWheel>();
    registry.add<VehicleController>();
    registry.add<ChaseCamera>();
    registry.add<DrivingInputFeed>();
    // The on-screen driving controls.
    registry.add<DrivingButton>();
    registry.add<SteeringWheel>();
    registry.add<TiltSteering>();
    registry.add<DrivingControlsPanel>();
}

} // namespace gw
