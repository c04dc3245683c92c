/*
 * Adds the ad service to the type registry, making its reflected members available.
 */
#include "game/services/ServicesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/AdsManagerRefined.h"

namespace gw {

void registerServicesTypes(TypeRegistry& registry) {
    registry.add<AdsManagerRefined>();
}

} // namespace gw
