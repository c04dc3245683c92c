#include "game/vehicles/concrete/NozzleForm.h"

#include "engine/physics/Collider.h"
#include "game/vehicles/concrete/FillConcreteWithNozzle.h"

namespace gw {

FillConcreteWithNozzle* NozzleForm::pitOf(const Ref<GameObject>& o) {
    return o ? o->getComponent<FillConcreteWithNozzle>() : nullptr;
}

void NozzleForm::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Drill")) ++inside_;
}

void NozzleForm::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Drill") && inside_ > 0) --inside_;
}

bool NozzleForm::turnCome() const {
    if (!after) return true;
    FillConcreteWithNozzle* before = pitOf(after);
    return before && before->full();
}

void NozzleForm::showButton(bool on) const {
    if (pourButton) pourButton->setActive(on);
}

void NozzleForm::update() {
    FillConcreteWithNozzle* pit = pitOf(concrete);
    if (!pit) return;
    if (pit->full()) {
        reached_ = false;
        gameObject().setActive(false);
        return;
    }
    // Once the pour has started the form keeps it, wherever the bucket swings.
    if (pit->filling()) return;
    const bool over = inside_ > 0;
    if (!reached_ && over && turnCome()) {
        reached_ = true;
        concrete->setActive(true);
        // Shown for the first time, the pit takes the job itself; shown again, it takes it back.
        FillConcreteWithNozzle::instance = pit->ref<FillConcreteWithNozzle>();
        showButton(true);
    } else if (reached_ && !over) {
        reached_ = false;
        showButton(false);
    }
}

void NozzleForm::reflect(TypeBuilder<NozzleForm>& t) {
    t.name("NozzleForm");
    t.field("concrete", &NozzleForm::concrete);
    t.field("pourButton", &NozzleForm::pourButton);
    t.field("after", &NozzleForm::after);
}

} // namespace gw
