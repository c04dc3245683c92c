/*
 * Turns the excavator's four joints from the slider values that Excavator_UI holds in static
 * members. start reads the joints' real angles, and while a push is reported update steps each
 * joint and reads its angle back, so the stored values follow the pose. Parking is separate: one
 * method copies the level's stop pose to this transform, the other makes the player's body
 * kinematic. Both do nothing when the level or vehicle they need is absent.
 */
#include "game/vehicles/excavator/ExcavatorController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/JointAngle.h"
#include "game/vehicles/excavator/Excavator_UI.h"
#include "game/vehicles/excavator/ShiftExcavatorControls.h"

namespace gw {

namespace {
// The angle is signed so that it can be compared with limits such as -90 to 90; a missing joint
// reads as 0.
float readYaw(const Ref<GameObject>& joint) {
    return joint ? signedJointAngle(joint->transform().localEulerAngles().y) : 0.0f;
}
float readPitch(const Ref<GameObject>& joint) {
    return joint ? signedJointAngle(joint->transform().localEulerAngles().x) : 0.0f;
}

// One pitch joint: a positive push lowers the angle (turns about local -x) while the angle has not
// passed `lowLimit`; a negative push raises it while it has not passed `highLimit`. The test comes
// before the step, so the joint may end one step past a limit and from there only moves back.
void stepPitch(const Ref<GameObject>& joint, float& value, float push, float lowLimit, float highLimit,
               float speed, float dt) {
    if (!joint) return;
    float turn = 0.0f;
    // With the boom at -34.9, speed 8 and a 0.02 s frame, the turn is -0.16 and the joint ends at
    // -35.06. The next positive push then fails this test, while a negative one still turns it
    // back up.
    if (push > 0.0f && value >= lowLimit)
        turn = -speed * dt;
    else if (push < 0.0f && value <= highLimit)
        turn = speed * dt;
    // Reached with no push, at a limit or in a frame of zero length; the stored angle is still
    // right, so nothing is read back.
    if (turn == 0.0f) return;
    joint->transform().rotate({1, 0, 0}, turn);
    // Read from the transform rather than summed, so rounding does not build up between the stored
    // angle and the pose.
    value = readPitch(joint);
}
} // namespace

// The angles must be read before the first step, or the limit tests would judge the joints by the
// fields' initial values instead of their pose.
void ExcavatorController::start() {
    currentBaseVal = readYaw(excavatorBase);
    currentBoomVal = readPitch(excavatorBoom);
    currentArmVal = readPitch(excavatorArm);
    currentBucketVal = readPitch(excavatorBucket);
    LevelContext* context = LevelContext::current();
    Level_Handler* level = context ? context->levelModel() : nullptr;
    // The recolouring goes through the zone's static instance and is skipped if there is none at
    // this moment; it is not tried again later.
    if (level && level->changeMaterial)
        if (ShiftExcavatorControls* zone = ShiftExcavatorControls::instance.get()) zone->ChangeAssetsColor();
}

void ExcavatorController::update() {
    // The slider values are static and may outlast a push, so this flag, not a zero value, is what
    // stops the joints.
    if (Excavator_UI::pressing) ExcavatorControls();
}

void ExcavatorController::ExcavatorControls() {
    float dt = time().deltaTime();
    // Base: a positive push turns it about local up (the angle grows) while it has not passed 90.
    if (excavatorBase) {
        float v = Excavator_UI::baseSliderVal;
        float turn = 0.0f;
        // The base grows with a positive push, the opposite of the pitch joints, so here the upper
        // limit is tested for a positive value and the lower one for a negative value.
        if (v > 0.0f && currentBaseVal <= baseMaxLimit)
            turn = baseSpeed * dt;
        else if (v < 0.0f && currentBaseVal >= baseMinLimit)
            turn = -baseSpeed * dt;
        if (turn != 0.0f) {
            excavatorBase->transform().rotate({0, 1, 0}, turn);
            currentBaseVal = readYaw(excavatorBase);
        }
    }
    stepPitch(excavatorBoom, currentBoomVal, Excavator_UI::boomSliderVal, boomMinLimit, boomMaxLimit,
              boomSpeed, dt);
    stepPitch(excavatorArm, currentArmVal, Excavator_UI::armSliderVal, armMinLimit, armMaxLimit, armSpeed,
              dt);
    stepPitch(excavatorBucket, currentBucketVal, Excavator_UI::bucketSliderVal, bucketMinLimit,
              bucketMaxLimit, bucketSpeed, dt);
}

void ExcavatorController::SetExcavatorPosition() {
    LevelContext* context = LevelContext::current();
    Level_Handler* level = context ? context->levelModel() : nullptr;
    if (!level || !level->excavatorStopPos) return;
    Transform& pose = level->excavatorStopPos->transform();
    transform().setPositionAndRotation(pose.position(), pose.rotation());
}

void ExcavatorController::StopExcavator() {
    LevelContext* context = LevelContext::current();
    if (!context || !context->playerObject()) return;
    // This acts on the level's player object, not on this component's own object, and does not
    // move it to the stop pose; that is SetExcavatorPosition's work.
    if (auto* body = context->playerObject()->getComponent<Rigidbody>()) body->setKinematic(true);
}

void ExcavatorController::reflect(TypeBuilder<ExcavatorController>& t) {
    t.name("ExcavatorController");
    t.field("excavatorBase", &ExcavatorController::excavatorBase);
    t.field("excavatorBoom", &ExcavatorController::excavatorBoom);
    t.field("excavatorArm", &ExcavatorController::excavatorArm);
    t.field("excavatorBucket", &ExcavatorController::excavatorBucket);
    t.field("currentBaseVal", &ExcavatorController::currentBaseVal);
    t.field("currentBoomVal", &ExcavatorController::currentBoomVal);
    t.field("currentArmVal", &ExcavatorController::currentArmVal);
    t.field("currentBucketVal", &ExcavatorController::currentBucketVal);
    t.op("ExcavatorControls", &ExcavatorController::ExcavatorControls);
    t.op("SetExcavatorPosition", &ExcavatorController::SetExcavatorPosition);
    t.op("StopExcavator", &ExcavatorController::StopExcavator);
}

} // namespace gw
