/*
 * Hands each drag on its object to the current camera orbit, and drops the drag when there is
 * none.
 */
#include "game/vehicles/excavator/ExcavatorMobileDrag.h"

#include "game/vehicles/camera/CameraOrbit.h"

namespace gw {

void ExcavatorMobileDrag::onDrag(const PointerEventData& e) {
    if (CameraOrbit* orbit = CameraOrbit::instance.get()) orbit->OnDrag(e);
}

void ExcavatorMobileDrag::reflect(TypeBuilder<ExcavatorMobileDrag>& t) {
    t.name("ExcavatorMobileDrag");
}

} // namespace gw
