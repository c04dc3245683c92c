#include "engine/nav/NavTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"

namespace gw {

void registerNavTypes(TypeRegistry& registry) {
    registry.add<NavMeshAgent>();
}

} // namespace gw
