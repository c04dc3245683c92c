/*
 * Hands each drag on the panel to the current CameraOrbit, and drops it when there is none.
 */
#include "game/vehicles/mixer/MixerMobileDrag.h"

#include "game/vehicles/camera/CameraOrbit.h"

namespace gw {

void MixerMobileDrag::onDrag(const PointerEventData& e) {
    if (CameraOrbit* orbit = CameraOrbit::instance.get()) orbit->OnDrag(e);
}

void MixerMobileDrag::reflect(TypeBuilder<MixerMobileDrag>& t) {
    t.name("MixerMobileDrag");
}

} // namespace gw
