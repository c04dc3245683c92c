/*
 * Turns a touch by a Drill collider into one cleared pile: the level's count first, then the mud
 * on the blade, then the pile's own deactivation. A missing level or bulldozer skips only its own
 * step, so the pile still vanishes.
 */
#include "game/vehicles/bulldozer/RemoveMudPiles.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/NearestTarget.h"
#include "game/vehicles/bulldozer/BulldozerController.h"

namespace gw {

void RemoveMudPiles::onTriggerEnter(Collider& other) {
    // A pile already pushed away is inactive and hears nothing more; this guards the same frame.
    if (!other.gameObject().compareTag("Drill") || !gameObject().activeSelf()) return;
    if (LevelContext* context = LevelContext::current())
        if (Level_Handler* level = context->levelModel()) level->MudClear();
    if (BulldozerController* dozer = BulldozerController::instance.get())
        if (dozer->mudInBulldozer) dozer->mudInBulldozer->setActive(true);
    // Comes last because the activeSelf test above relies on it: a second Drill collider in the
    // same frame returns before MudClear.
    gameObject().setActive(false);
}

GameObject* RemoveMudPiles::nearestStanding(World& world, Vec3 from) {
    return nearestTarget(world, from,
                         [](GameObject& o) { return o.getComponent<RemoveMudPiles>() != nullptr; });
}

void RemoveMudPiles::reflect(TypeBuilder<RemoveMudPiles>& t) {
    t.name("RemoveMudPiles");
}

} // namespace gw
