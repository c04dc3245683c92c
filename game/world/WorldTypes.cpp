/*
 * Adds one component type, AutoRotate, to the registry it is given.
 */
#include "game/world/WorldTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/AutoRotate.h"

namespace gw {

void registerWorldTypes(TypeRegistry& registry) {
    registry.add<AutoRotate>();
}

} // namespace gw
