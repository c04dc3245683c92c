/*
 * Adds the agent and area components to the registry the caller passes in.
 */
#include "engine/nav/NavTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshArea.h"

namespace gw {

void registerNavTypes(TypeRegistry& registry) {
    registry.add<NavMeshAgent>();
    registry.add<NavMeshArea>();
}

} // namespace gw
