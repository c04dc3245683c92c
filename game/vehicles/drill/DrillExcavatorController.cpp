/*
 * Turns the drill boom about its local x axis while a hold button is pressed. Crane_UI's
 * class-wide flags are the input, polled in update(), and boomValue mirrors the joint's signed
 * angle for the limit tests and for the bot's skill. One component owns `instance`, and the others
 * never act on the flags.
 */
#include "game/vehicles/drill/DrillExcavatorController.h"

#include "engine/core/World.h"
#include "game/vehicles/JointAngle.h"
#include "game/vehicles/crane/Crane_UI.h"

namespace gw {

void DrillExcavatorController::awake() {
    // A second controller destroys its whole object, and its isInstance_ stays false, so its
    // update() does nothing in the meantime.
    if (instance && instance.get() != this) {
        world().scene().destroy(gameObject());
        return;
    }
    instance = ref<DrillExcavatorController>();
    isInstance_ = true;
}

void DrillExcavatorController::onDestroy() {
    if (isInstance_ && instance.get() == this) instance.reset();
}

void DrillExcavatorController::start() {
    if (excavatorBoom) boomValue = signedJointAngle(excavatorBoom->transform().localEulerAngles().x);
}

void DrillExcavatorController::update() {
    if (isInstance_ && Crane_UI::pressing) ExcavatorControls();
}

void DrillExcavatorController::ExcavatorControls() {
    GameObject* boom = excavatorBoom.get();
    if (!boom) return;
    const float step = 10.0f * time().deltaTime();
    // Up wins when both report held; the limit is tested before the step.
    bool moved = false;
    if (Crane_UI::isDrillUp) {
        // At 60 frames a second a step is about 0.17 degrees: from -0.1 the boom ends near 0.07,
        // and the next test stops it. Up held at its limit still keeps down from acting.
        if (boomValue <= boomMaxLimit) {
            boom->transform().rotate({1, 0, 0}, step);
            moved = true;
        }
    } else if (Crane_UI::isDrillDown && boomValue >= boomMinLimit) {
        boom->transform().rotate({1, 0, 0}, -step);
        moved = true;
    }
    if (moved) boomValue = signedJointAngle(boom->transform().localEulerAngles().x);
}

void DrillExcavatorController::reflect(TypeBuilder<DrillExcavatorController>& t) {
    t.name("DrillExcavatorController");
    t.field("excavatorBoom", &DrillExcavatorController::excavatorBoom);
    t.field("boomValue", &DrillExcavatorController::boomValue);
    t.op("ExcavatorControls", &DrillExcavatorController::ExcavatorControls);
}

} // namespace gw
