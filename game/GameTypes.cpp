/*
 * Passes one registry to each game subsystem's registration function in turn, vehicle kinds among
 * them, so a single call makes their types known.
 */
#include "game/GameTypes.h"

#include "game/frontend/FrontendTypes.h"
#include "game/play/PlayTypes.h"
#include "game/services/ServicesTypes.h"
#include "game/vehicles/KindRows.h"
#include "game/world/WorldTypes.h"

namespace gw {

void registerGameTypes(TypeRegistry& registry) {
    registerPlayTypes(registry);
    registerWorldTypes(registry);
    registerVehicleKinds(registry);
    registerServicesTypes(registry);
    registerFrontendTypes(registry);
}

} // namespace gw
