/*
 * Invokes the onTrigger list for colliders tagged "Hook" and ignores others, handing the world's
 * log to the call.
 */
#include "game/vehicles/crane/CraneHookEvents.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace gw {

void CraneHookEvents::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Hook")) onTrigger.invoke({}, &world().log());
}

void CraneHookEvents::reflect(TypeBuilder<CraneHookEvents>& t) {
    t.name("CraneHookEvents");
    t.field("onTrigger", &CraneHookEvents::onTrigger);
}

} // namespace gw
