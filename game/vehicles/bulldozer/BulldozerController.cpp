/*
 * Works the bulldozer's arm from the panel buttons and hands the player over to driving once the
 * arm is low enough. Each frame, update moves the arm while a button is pressed, then compares the
 * fresh armValue with kDriveAngle on levels that ask for this step. Reaching that angle swaps
 * panels and cameras once. One component at a time holds the shared instance, and the others stay
 * idle.
 */
#include "game/vehicles/bulldozer/BulldozerController.h"

#include "engine/core/World.h"
#include "engine/vehicle/ChaseCamera.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/JointAngle.h"
#include "game/vehicles/crane/Crane_UI.h"

namespace gw {

namespace {
// Both overloads ignore a null object, so optional scene references need no check at the call.
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
Level_Handler* currentLevel() {
    LevelContext* context = LevelContext::current();
    return context ? context->levelModel() : nullptr;
}
} // namespace

// The first component to wake claims the shared handle. A later one destroys its own game object
// and returns before setting isInstance_, the flag that update and onDestroy test.
void BulldozerController::awake() {
    if (instance && instance.get() != this) {
        world().scene().destroy(gameObject());
        return;
    }
    instance = ref<BulldozerController>();
    isInstance_ = true;
}

// Only the holder clears the handle, so removing a duplicate leaves the first component
// registered.
void BulldozerController::onDestroy() {
    if (isInstance_ && instance.get() == this) instance.reset();
}

void BulldozerController::start() {
    // Takes the angle from the arm's pose in the scene, so the limits and kDriveAngle are compared
    // with where the arm really is before any button is pressed.
    if (bulldozerArm) armValue = signedJointAngle(bulldozerArm->transform().localEulerAngles().x);
}

void BulldozerController::update() {
    if (!isInstance_) return;
    // The move comes before the angle test, so the switch can happen in the same frame the arm
    // reaches kDriveAngle.
    if (Crane_UI::pressing) MoveBulldozer();
    Level_Handler* level = currentLevel();
    if (!level || !level->isBullHand) return;
    if (armValue <= kDriveAngle && !isArmDown)
        switchToDriving();
    else if (!isArmUp)
        show(armDownHand, true);
}

void BulldozerController::switchToDriving() {
    show(armDownHand, false);
    LevelContext* context = LevelContext::current();
    if (context) {
        show(context->panel(LevelPanel::driving), true);
        show(context->panelFor(PlayerType::bulldozer), false);
    }
    // Setting both flags ends the step for good: isArmDown blocks a second switch, and isArmUp
    // keeps update from showing the hand again. They are separate from the Crane_UI flags of the
    // same names, which tell which button is worked.
    isArmDown = true;
    isArmUp = true;
    if (context) {
        show(context->camera(LevelCamera::chase), true);
        if (context->chaseCamera())
            context->chaseCamera()->SetTarget(context->vehicleFor(PlayerType::bulldozer));
    }
    show(bulldozerCamera, false);
    // The switch leaves its mark in the log once, as a note: nothing has gone wrong here, so it is
    // not written as an error (an error in the log fails a played level).
    world().log().info("adjgdkajg");
}

void BulldozerController::MoveBulldozer() {
    GameObject* arm = bulldozerArm.get();
    if (!arm) return;
    // Scaled by frame time to keep the speed independent of frame rate: a 0.02 s frame turns the
    // arm by 0.2.
    const float step = 10.0f * time().deltaTime();
    // The limit is tested before the step, so the blade may pass it by one step, then only go back.
    bool moved = false;
    // Up wins when both button flags are set, since down is tested only in the else branch.
    if (Crane_UI::isArmUp) {
        if (armValue <= armMaxLimit) {
            arm->transform().rotate({1, 0, 0}, step);
            moved = true;
        }
    } else if (Crane_UI::isArmDown && armValue >= armMinLimit) {
        arm->transform().rotate({1, 0, 0}, -step);
        moved = true;
    }
    // Read back from the transform instead of adding up steps, so armValue cannot drift from the
    // arm's real rotation.
    if (moved) armValue = signedJointAngle(arm->transform().localEulerAngles().x);
}

// The camera comes on even when the level has no stop position; in that case the machine just
// stays where it is.
void BulldozerController::SetBulldozerPosition() {
    show(bulldozerCamera, true);
    Level_Handler* level = currentLevel();
    if (!level || !level->excavatorStopPos) return;
    Transform& stop = level->excavatorStopPos->transform();
    transform().setPositionAndRotation(stop.position(), stop.rotation());
}

void BulldozerController::reflect(TypeBuilder<BulldozerController>& t) {
    t.name("BulldozerController");
    t.field("bulldozerArm", &BulldozerController::bulldozerArm);
    t.field("mudInBulldozer", &BulldozerController::mudInBulldozer);
    t.field("armDownHand", &BulldozerController::armDownHand);
    t.field("bulldozerCamera", &BulldozerController::bulldozerCamera);
    t.field("isArmDown", &BulldozerController::isArmDown);
    t.field("isArmUp", &BulldozerController::isArmUp);
    t.field("armValue", &BulldozerController::armValue);
    t.op("MoveBulldozer", &BulldozerController::MoveBulldozer);
    t.op("SetBulldozerPosition", &BulldozerController::SetBulldozerPosition);
}

} // namespace gw
