/*
 * Tips the dumper's body and swings its back door from the panel's two sliders, and offers level
 * events a few one-shot actions. While Dumper_UI reports a press, update() runs DumperControls,
 * which steps each joint and stores the angle read back from it for the next limit test. The other
 * operations look up the current level themselves and do nothing when it is missing.
 */
#include "game/vehicles/dumper/DumperController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/JointAngle.h"
#include "game/vehicles/dumper/Dumper_UI.h"

namespace gw {

namespace {
float readPitch(const Ref<GameObject>& joint) {
    return joint ? signedJointAngle(joint->transform().localEulerAngles().x) : 0.0f;
}
// Callers check the joint first, as it is dereferenced here. The value is read back from the
// transform instead of summed, so it can't drift from the real pose.
void turn(const Ref<GameObject>& joint, float& value, float degrees) {
    joint->transform().rotate({1, 0, 0}, degrees);
    value = readPitch(joint);
}
} // namespace

// The limits are tested against these values, so they must match the placed pose before the first
// step.
void DumperController::start() {
    currentBodyVal = readPitch(dumperBody);
    currentDoorVal = readPitch(dumperBackDoor);
}

void DumperController::update() {
    if (Dumper_UI::pressing) DumperControls();
}

void DumperController::DumperControls() {
    Dumper_UI* panel = Dumper_UI::instance.get();
    if (!panel) return;
    float dt = time().deltaTime();
    // Body: a positive push tips it up (the angle falls); the limit is tested before the step, so it
    // may end one step past it and from there only moves back.
    if (dumperBody) {
        // Just the sign matters: 0.2 and 1.0 both turn the body by bodySpeed * dt, and zero leaves
        // it still.
        float v = panel->bodySliderVal;
        if (v > 0.0f && currentBodyVal >= bodyMinLimit)
            turn(dumperBody, currentBodyVal, -bodySpeed * dt);
        else if (v < 0.0f && currentBodyVal <= bodyMaxLimit)
            turn(dumperBody, currentBodyVal, bodySpeed * dt);
    }
    // Back door: a positive push closes it (the angle rises), a negative one opens it.
    if (dumperBackDoor) {
        float w = panel->backDoorSliderVal;
        if (w > 0.0f && currentDoorVal <= doorMaxLimit)
            turn(dumperBackDoor, currentDoorVal, doorSpeed * dt);
        else if (w < 0.0f && currentDoorVal >= doorMinLimit)
            turn(dumperBackDoor, currentDoorVal, -doorSpeed * dt);
    }
}

void DumperController::SetDumperPosition() {
    LevelContext* context = LevelContext::current();
    Level_Handler* level = context ? context->levelModel() : nullptr;
    if (!level || !level->excavatorStopPos) return;
    Transform& pose = level->excavatorStopPos->transform();
    transform().setPositionAndRotation(pose.position(), pose.rotation());
}

// Acts on the player's object, which need not be the one holding this component. A kinematic body
// no longer answers to forces, and nothing in this class switches it back.
void DumperController::StopDumper() {
    LevelContext* context = LevelContext::current();
    if (!context || !context->playerObject()) return;
    if (auto* body = context->playerObject()->getComponent<Rigidbody>()) body->setKinematic(true);
}

void DumperController::DropStones() {
    LevelContext* context = LevelContext::current();
    Level_Handler* level = context ? context->levelModel() : nullptr;
    // isDropStones works as a one-time permit: it is cleared below, even when `rocks` is unset, so
    // a repeated call does nothing until the level sets it again.
    if (!level || !level->isDropStones) return;
    if (rocks)
        for (Transform* child : rocks->transform().children()) {
            GameObject& rock = child->gameObject();
            auto* body = rock.getComponent<Rigidbody>();
            // A rock with a body keeps it and just gets the new mass; one without gets a body
            // here, which hands it over to physics.
            if (!body) body = &rock.addComponent<Rigidbody>();
            body->mass = rockMass;
        }
    level->isDropStones = false;
}

void DumperController::reflect(TypeBuilder<DumperController>& t) {
    t.name("DumperController");
    t.field("dumperBody", &DumperController::dumperBody);
    t.field("dumperBackDoor", &DumperController::dumperBackDoor);
    t.field("rocks", &DumperController::rocks);
    t.field("currentBodyVal", &DumperController::currentBodyVal);
    t.field("currentDoorVal", &DumperController::currentDoorVal);
    t.op("DumperControls", &DumperController::DumperControls);
    t.op("SetDumperPosition", &DumperController::SetDumperPosition);
    t.op("StopDumper", &DumperController::StopDumper);
    t.op("DropStones", &DumperController::DropStones);
}

} // namespace gw
