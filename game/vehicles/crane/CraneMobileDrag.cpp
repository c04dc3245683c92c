/*
 * Passes the panel's drags and its hook view button on to the current CameraOrbit and keeps no
 * state; while there is no such camera, both do nothing.
 */
#include "game/vehicles/crane/CraneMobileDrag.h"

#include "game/vehicles/camera/CameraOrbit.h"

namespace gw {

void CraneMobileDrag::onDrag(const PointerEventData& e) {
    if (CameraOrbit* orbit = CameraOrbit::instance.get()) orbit->OnDrag(e);
}

void CraneMobileDrag::ToggleHookView() {
    if (CameraOrbit* orbit = CameraOrbit::instance.get()) orbit->ToggleHookView();
}

void CraneMobileDrag::reflect(TypeBuilder<CraneMobileDrag>& t) {
    t.name("CraneMobileDrag");
    t.op("ToggleHookView", &CraneMobileDrag::ToggleHookView);
}

} // namespace gw
