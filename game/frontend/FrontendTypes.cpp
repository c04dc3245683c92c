#include "game/frontend/FrontendTypes.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

void registerFrontendTypes(TypeRegistry& registry) {
    (void)registry;
}

} // namespace gw
