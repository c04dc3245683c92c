#include "game/play/PlayTypes.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

void registerPlayTypes(TypeRegistry& registry) {
    (void)registry;
}

} // namespace gw
