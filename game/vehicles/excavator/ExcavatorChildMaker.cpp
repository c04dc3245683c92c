/*
 * Collects tagged stones under this object's transform and, when stones leave at a drop zone,
 * reveals a prepared pile step by step. Entering only changes a stone's parent; leaving starts a
 * timed routine and does not detach the stone. The pile has to be named through SetFakeStones or
 * the data before that, or the routine ends at once.
 */
#include "game/vehicles/excavator/ExcavatorChildMaker.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/vehicles/excavator/ShiftExcavatorControls.h"

namespace gw {

void ExcavatorChildMaker::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Stones")) return;
    // A stone already riding in the bucket stays as it is.
    Transform& stone = other.gameObject().transform();
    if (stone.parent() != &transform()) stone.setParent(&transform(), true);
}

// Whether this is a drop is asked at the moment of leaving, from the zone that is current then;
// with no zone nothing starts.
void ExcavatorChildMaker::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Stones")) return;
    ShiftExcavatorControls* zone = ShiftExcavatorControls::instance.get();
    if (zone && zone->isDropNow) startRoutine(SpawnFakeStones());
}

// The wait comes first, so five stones appear from 0.1 s to 0.5 s after the start.
Routine ExcavatorChildMaker::SpawnFakeStones() {
    // The children are counted again before every step.
    for (int i = 0; fakeStones && i < fakeStones->transform().childCount(); ++i) {
        co_await seconds(0.1);
        // The pile may have been destroyed or cleared during the wait.
        if (!fakeStones) co_return;
        if (Transform* stone = fakeStones->transform().getChild(i)) stone->gameObject().setActive(true);
    }
}

void ExcavatorChildMaker::SetFakeStones(GameObject* pile) {
    fakeStones = pile ? pile->ref() : Ref<GameObject>();
}

void ExcavatorChildMaker::reflect(TypeBuilder<ExcavatorChildMaker>& t) {
    t.name("ExcavatorChildMaker");
    t.field("fakeStones", &ExcavatorChildMaker::fakeStones);
    t.op("SetFakeStones", &ExcavatorChildMaker::SetFakeStones);
}

} // namespace gw
