/*
 * On enabling, registers one end of the route with the shared GpsHandler, whose update reads both
 * ends again each frame. It does nothing when no handler exists yet.
 */
#include "game/world/Formini.h"

#include "engine/core/Transform.h"
#include "game/world/GpsHandler.h"

namespace gw {

void Formini::onEnable() {
    GpsHandler* gps = GpsHandler::instance.get();
    if (!gps) return;
    if (IsPlayer) {
        Transform* first = transform().childCount() > 0 ? transform().getChild(0) : nullptr;
        // A player object without children clears the start, and DrawLine then returns early.
        gps->From = first ? first->gameObject().ref() : Ref<GameObject>();
    } else {
        gps->target = gameObject().ref();
    }
}

void Formini::reflect(TypeBuilder<Formini>& t) {
    t.name("Formini");
    t.field("IsPlayer", &Formini::IsPlayer);
}

} // namespace gw
