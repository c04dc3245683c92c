/*
 * Fills a type registry with the component classes included here, one call for each.
 */
#include "game/world/WorldTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/AutoRotate.h"
#include "game/world/CiviliansHandler.h"
#include "game/world/DestinationPath.h"
#include "game/world/EnableSmoke.h"
#include "game/world/EventReceiver.h"
#include "game/world/Formini.h"
#include "game/world/GpsHandler.h"
#include "game/world/HillTerrain.h"
#include "game/world/MapClearOfMachine.h"
#include "game/world/MiniMapController.h"
#include "game/world/PlayAreaGuard.h"
#include "game/world/PlayerM.h"
#include "game/world/ProgressBar.h"
#include "game/world/RadarMap.h"
#include "game/world/RouteTargets.h"
#include "game/world/TrafficController.h"
#include "game/world/UVScrolling.h"

namespace gw {

// add takes the class as its template argument, so the class has to be complete here: a new
// component needs its include above as well as a line in this list. Nothing is remembered between
// calls, so each registry, such as that of a second World, has to be filled by a call of its own.
void registerWorldTypes(TypeRegistry& registry) {
    registry.add<AutoRotate>();
    registry.add<UVScrolling>();
    registry.add<EnableSmoke>();
    registry.add<TrafficController>();
    registry.add<CiviliansHandler>();
    registry.add<EventReceiver>();
    registry.add<GpsHandler>();
    registry.add<DestinationPath>();
    registry.add<ProgressBar>();
    registry.add<MiniMapController>();
    registry.add<Formini>();
    registry.add<RouteTargets>();
    registry.add<PlayerM>();
    registry.add<RadarMap>();
    registry.add<HillTerrain>();
    registry.add<MapClearOfMachine>();
    registry.add<PlayAreaGuard>();
}

} // namespace gw
