#include "game/vehicles/KindRows.h"

#include "engine/core/TypeRegistry.h"
#include "game/play/VehicleKinds.h"
#include "game/vehicles/camera/CameraOrbit.h"

namespace gw {

void addShippedKinds() {
    for (VehicleKind (*row)() : {forkliftKind, mixerKind, rollerKind, truckKind, craneKind, bulldozerKind,
                                 painterKind, excavatorKind, dumperKind, drillExcavatorKind})
        VehicleKinds::add(row());
}

void registerVehicleKinds(TypeRegistry& registry) {
    addShippedKinds();
    // The gameplay screen's task camera, shared by the kinds worked in place (excavator, crane, mixer).
    registry.add<CameraOrbit>();
    VehicleKinds::registerTypes(registry);
}

} // namespace gw
