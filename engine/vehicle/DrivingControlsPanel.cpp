#include "engine/vehicle/DrivingControlsPanel.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/vehicle/DrivingControls.h"

namespace gw {

void DrivingControlsPanel::reflect(TypeBuilder<DrivingControlsPanel>& t) {
    t.name("DrivingControlsPanel");
    t.field("touchButtons", &DrivingControlsPanel::touchButtons);
    t.field("tilt", &DrivingControlsPanel::tilt);
    t.field("steeringWheel", &DrivingControlsPanel::steeringWheel);
    t.op("SetMode", &DrivingControlsPanel::SetMode);
}

void DrivingControlsPanel::SetMode(int mode) {
    DrivingControls& controls = DrivingControls::of(world());
    controls.setMode(mode);
    show(controls.mode());
}

void DrivingControlsPanel::onEnable() {
    show(DrivingControls::of(world()).mode());
}

void DrivingControlsPanel::update() {
    const int mode = DrivingControls::of(world()).mode();
    if (mode != shown_) show(mode);
}

void DrivingControlsPanel::show(int mode) {
    shown_ = mode;
    // Hide before showing, so the old set lets go before the new one takes over.
    const Ref<GameObject>* sets[] = {&touchButtons, &tilt, &steeringWheel};
    for (int i = 0; i < 3; ++i)
        if (GameObject* o = sets[i]->get(); o && i != mode && o->activeSelf()) o->setActive(false);
    if (mode >= 0 && mode < 3)
        if (GameObject* o = sets[mode]->get(); o && !o->activeSelf()) o->setActive(true);
}

} // namespace gw
