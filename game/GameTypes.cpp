#include "game/GameTypes.h"

#include "game/frontend/FrontendTypes.h"
#include "game/play/PlayTypes.h"
#include "game/services/ServicesTypes.h"

namespace gw {

void registerGameTypes(TypeRegistry& registry) {
    registerPlayTypes(registry);
    registerServicesTypes(registry);
    registerFrontendTypes(registry);
}

} // namespace gw
