/*
 * Forwards zone entries to the editor-set event lists according to the collider's tag, and passes
 * the player's exit on to the current vehicle kind's hook.
 */
#include "game/play/TriggerEvents.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/play/GameManager.h"
#include "game/play/Level_Handler.h"
#include "game/play/VehicleKinds.h"

namespace gw {

// The two tags are tested independently, and a collider with neither does nothing.
void TriggerEvents::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag("Player")) onTrigger.invoke({}, &world().log());
    if (o.compareTag("Drill")) onDrillTrigger.invoke({}, &world().log());
}

void TriggerEvents::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    GameManager* gm = GameManager::Instance.get();
    // Levels worked with the bucket stop here, so `playerLeftZone` hooks can rely on `needBucket`
    // being false.
    if (!gm || !gm->currentLevelModel || gm->currentLevelModel->needBucket) return;
    // What leaving a zone undoes is the kind's own (the mixer's concrete on show).
    if (const VehicleKind* kind = gm->currentKind(); kind && kind->playerLeftZone) kind->playerLeftZone(*gm);
}

void TriggerEvents::reflect(TypeBuilder<TriggerEvents>& t) {
    t.name("TriggerEvents");
    t.field("onTrigger", &TriggerEvents::onTrigger);
    t.field("onDrillTrigger", &TriggerEvents::onDrillTrigger);
}

} // namespace gw
