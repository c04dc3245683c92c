/*
 * Adds the waypoint path and the two walkers that follow it to the registry of types known to
 * data.
 */
#include "engine/paths/PathTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/paths/NavPathWalker.h"
#include "engine/paths/PathWalker.h"
#include "engine/paths/WaypointPath.h"

namespace gw {

void registerPathTypes(TypeRegistry& registry) {
    registry.add<WaypointPath>();
    registry.add<PathWalker>();
    registry.add<NavPathWalker>();
}

} // namespace gw
