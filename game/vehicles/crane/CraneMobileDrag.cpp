/*
 * Passes each drag event to the current CameraOrbit instance and drops it when there is none.
 */
#include "game/vehicles/crane/CraneMobileDrag.h"

#include "game/vehicles/camera/CameraOrbit.h"

namespace gw {

void CraneMobileDrag::onDrag(const PointerEventData& e) {
    if (CameraOrbit* orbit = CameraOrbit::instance.get()) orbit->OnDrag(e);
}

void CraneMobileDrag::reflect(TypeBuilder<CraneMobileDrag>& t) {
    t.name("CraneMobileDrag");
}

} // namespace gw
