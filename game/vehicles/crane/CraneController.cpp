/*
 * Turns the buttons' shared flags into motion of the jib, trolley and rope, and lets level events
 * wind the rope on their own. The update calls Crane() only while a button is pressed; the two
 * winding routines run beside it, a step a frame, pressed or not. Both go through changeRope(),
 * which keeps ropeValue equal to the rope's local y scale and then moves the hook. The limit tests
 * use stored values, so start() has to read the placed trolley and rope before the first motion.
 */
#include "game/vehicles/crane/CraneController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/crane/Crane_UI.h"

namespace gw {

void CraneController::awake() {
    instance = ref<CraneController>();
}

void CraneController::start() {
    // The flag is shared and outlives a single crane, so a press left over from before would set
    // this one moving at once.
    Crane_UI::pressing = false;
    LevelContext* context = LevelContext::current();
    Level_Handler* level = context ? context->levelModel() : nullptr;
    if (level && level->adjustRope && rope) {
        Vec3 s = rope->transform().localScale();
        rope->transform().setLocalScale({s.x, level->ropeValue, s.z});
        ropeValue = level->ropeValue;
        placeHook();
    }
    if (shifter) shifterValue = shifter->transform().localPosition().x;
    // Read back from the rope itself, so a level that does not adjust it still starts from its
    // real length. The default of 0 lies below ropeMinLimit and would block winding up.
    if (rope) ropeValue = rope->transform().localScale().y;
}

void CraneController::update() {
    if (Crane_UI::pressing) Crane();
}

void CraneController::placeHook() {
    if (hook && hookPos) hook->transform().setPosition(hookPos->transform().position());
}

void CraneController::changeRope(float delta) {
    // Without a rope ropeValue would stay as it is, which is why the winding loops test the rope
    // as well: they would never end otherwise.
    if (!rope) return;
    Vec3 s = rope->transform().localScale();
    s.y += delta;
    rope->transform().setLocalScale(s);
    ropeValue = s.y;
    placeHook();
}

void CraneController::Crane() {
    const float dt = time().deltaTime();
    // The first request that is set acts, and nothing else this frame: a blocked request still
    // hides the ones below it.
    if (Crane_UI::isRotateRight) {
        if (rotator) rotator->transform().rotate({0, 1, 0}, rotatorSpeed * dt);
    } else if (Crane_UI::isRotateleft) {
        if (rotator) rotator->transform().rotate({0, 1, 0}, -rotatorSpeed * dt);
    } else if (Crane_UI::isShifterForward) {
        // Forward is held by the lower limit alone and backward by the upper one alone, so a
        // trolley past one end can still be run back.
        if (shifterValue >= shifterMinLimit && shifter) {
            shifter->transform().translate({0, 0, shifterSpeed * dt}, false);
            shifterValue = shifter->transform().localPosition().x;
        }
    } else if (Crane_UI::isShifterBackward) {
        if (shifterValue <= shifterMaxLimit && shifter) {
            shifter->transform().translate({0, 0, -shifterSpeed * dt}, false);
            shifterValue = shifter->transform().localPosition().x;
        }
    } else if (Crane_UI::isRopeUp) {
        // The limit is tested before the step, so the last step may end just past it: at ropeSpeed
        // 0.5 and a frame of 0.02 s, a length of 1.0 passes, becomes 0.99 and is then blocked.
        if (ropeValue >= ropeMinLimit) changeRope(-ropeSpeed * dt);
    } else if (Crane_UI::isRopeDown) {
        if (ropeValue <= ropeMaxLimit) changeRope(ropeSpeed * dt);
    }
}

void CraneController::UpwardCraneRope(float limit) {
    startRoutine(SetRopeUp(limit));
}

void CraneController::DownwardCraneRope(float limit) {
    startRoutine(SetRopeDown(limit));
}

// The level's own winding runs at a fixed pace and ignores the player's limits.
Routine CraneController::SetRopeUp(float value) {
    // One unit a second: from 3.0 to a limit of 1.5 takes about 1.5 s and ends at most one frame's
    // step below it. A rope already that short is left alone.
    while (ropeValue > value && rope) {
        changeRope(-1.0f * time().deltaTime());
        co_await nextFrame();
    }
}

Routine CraneController::SetRopeDown(float value) {
    while (ropeValue < value && rope) {
        changeRope(1.0f * time().deltaTime());
        co_await nextFrame();
    }
}

void CraneController::reflect(TypeBuilder<CraneController>& t) {
    t.name("CraneController");
    t.field("rotator", &CraneController::rotator);
    t.field("shifter", &CraneController::shifter);
    t.field("rope", &CraneController::rope);
    t.field("hook", &CraneController::hook);
    t.field("hookPos", &CraneController::hookPos);
    t.field("rotatorClip", &CraneController::rotatorClip);
    t.field("shifterClip", &CraneController::shifterClip);
    t.field("hookClip", &CraneController::hookClip);
    t.field("audioSource", &CraneController::audioSource);
    t.field("craneButtons", &CraneController::craneButtons);
    t.field("buttonTags", &CraneController::buttonTags);
    // The rope's limits belong to each crane and are listed; the trolley's are static and are not.
    t.field("ropeMinLimit", &CraneController::ropeMinLimit);
    t.field("ropeMaxLimit", &CraneController::ropeMaxLimit);
    t.field("shifterValue", &CraneController::shifterValue);
    t.field("ropeValue", &CraneController::ropeValue);
    t.field("rotatorSpeed", &CraneController::rotatorSpeed);
    t.field("shifterSpeed", &CraneController::shifterSpeed);
    t.field("ropeSpeed", &CraneController::ropeSpeed);
    t.op("UpwardCraneRope", &CraneController::UpwardCraneRope);
    t.op("DownwardCraneRope", &CraneController::DownwardCraneRope);
}

} // namespace gw
