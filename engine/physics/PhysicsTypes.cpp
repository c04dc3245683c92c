/*
 * Hands the concrete physics component types to the caller's registry, one templated call per
 * type, keeping no state of its own.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerRelay.h"

namespace gw {

void registerPhysicsTypes(TypeRegistry& registry) {
    // A new component type needs its header included above and its own line here.
    registry.add<Rigidbody>();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<MeshCollider>();
    registry.add<TriggerRelay>();
}

} // namespace gw
