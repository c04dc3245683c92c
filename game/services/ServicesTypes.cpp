#include "game/services/ServicesTypes.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

void registerServicesTypes(TypeRegistry& registry) {
    (void)registry;
}

} // namespace gw
