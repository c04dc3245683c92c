/*
 * Converts the lever's position into a carriage speed and moves the forks by it while the task
 * flow waits for the lever. OnSliderChange() sets moveSpeed, update() applies it and compares the
 * height with the limits chosen by Check(), and a passed limit is reported to PlayerTrigger. While
 * PlayerTrigger has moveAhead set, the forklift rolls by itself: lever input is ignored and the
 * lever springs back to 0.5.
 */
#include "game/vehicles/forklift/ForkController.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/forklift/PlayerTrigger.h"
#include "game/world/AutoRotate.h"

namespace gw {

namespace {
// Speeds are slider value minus 0.5: a lever at 0.55 gives 0.05 and is ignored, one at 0.7 gives
// 0.2 and moves the forks.
constexpr float kDeadZone = 0.1f;
// A full push gives 0.5 * 0.05 = 0.025 units per frame, so a lift of 1.0 takes about 40 frames.
constexpr float kStepPerFrame = 0.05f;
constexpr float kPickDepth = -0.5f;
constexpr float kTruckLift = 1.5f;
constexpr float kTruckLiftStop = 1.56f;

Level_Handler* level() {
    LevelContext* context = LevelContext::current();
    return context ? context->levelModel() : nullptr;
}
} // namespace

void ForkController::awake() {
    if (!forkSlider) return;
    Ref<ForkController> self = ref<ForkController>();
    // The listeners hold a Ref and look it up at each call, so a lever that outlives the forklift
    // does not call into a destroyed component.
    forkSlider->onValueChanged.addListener([self] {
        if (auto* c = self.get()) c->OnSliderChange();
    });
    forkSlider->onPointerDownEvent.addListener([self] {
        if (auto* c = self.get()) c->PointDown();
    });
    forkSlider->onPointerUpEvent.addListener([self] {
        if (auto* c = self.get()) c->PointUp();
    });
}

void ForkController::start() {
    // Until the delayed Check() has run, both thresholds are still 0. The string must match the
    // name registered in reflect().
    invoke("Check", 0.2f);
}

void ForkController::Check() {
    Level_Handler* l = level();
    if (!l) return;
    if (l->pickFromGround && !l->pickandDropOnGround) {
        upTH = 1.0f;
        dropTH = 1.67f;
    } else if (l->pickFromGround) {
        upTH = 1.0f;
        dropTH = -0.25f;
    } else {
        upTH = 2.0f;
        dropTH = -0.25f;
    }
}

void ForkController::OnSliderChange() {
    PlayerTrigger* flow = PlayerTrigger::Instance.get();
    if (!flow || flow->moveAhead || !forkSlider) return;
    moveSpeed = forkSlider->value() - 0.5f;
    switch (flow->stopFor) {
    case STOPFOR::pick:
        // Below 0 the forks sink on by themselves whichever way the lever moves, at 0.3 * 0.05 =
        // 0.015 per frame, until update() sees the pick depth.
        if (ypos < 0.0f) moveSpeed = -0.3f;
        break;
    case STOPFOR::drop:
        if (ypos < dropTH) moveSpeed = 0.0f;
        break;
    case STOPFOR::up:
        if (ypos > upTH) moveSpeed = 0.15f;
        break;
    default:
        break;
    }
}

void ForkController::PointDown() {
    if (PlayerTrigger* flow = PlayerTrigger::Instance.get()) flow->DisableOnBoarding();
}

void ForkController::PointUp() {
    if (PlayerTrigger* flow = PlayerTrigger::Instance.get()) flow->EnableOnBoarding();
}

void ForkController::turnTyres() {
    for (auto& tyre : forkTyres)
        if (tyre) tyre->axis.x = 1.0f;
}

// Keys and a stick hold the lever where a finger would: fully up or down for a key, as far as the
// stick is pushed; letting go springs it back like lifting the finger.
void ForkController::readLeverKeys() {
    // Keys are ignored while the lever's panel is hidden.
    if (!forkSlider || !forkSlider->gameObject().activeInHierarchy()) return;
    float lever = world().input().axis("ForkLever");
    if (std::fabs(lever) > 0.05f) {
        // Maps the axis from -1..1 to 0..1: an axis of 0.4 puts the lever at 0.7.
        forkSlider->setValue(0.5f + 0.5f * lever);
        // Keeps the spring in update() from pulling against a held key.
        keysHeld_ = true;
        resetSlider = false;
    } else if (keysHeld_) {
        keysHeld_ = false;
        resetSlider = true;
    }
}

void ForkController::update() {
    // Comes first so that the speed used below already reflects this frame's keys.
    readLeverKeys();
    PlayerTrigger* flow = PlayerTrigger::Instance.get();
    if (flow && !flow->moveAhead) {
        Level_Handler* l = level();
        if (std::fabs(moveSpeed) > kDeadZone && forkPickAndDrop) {
            Transform& carriage = forkPickAndDrop->transform();
            Vec3 local = carriage.localPosition();
            // A step per frame, as the lever's feel was tuned to it.
            ypos = local.y + moveSpeed * kStepPerFrame;
            // Once a load has been taken from a truck, the floor rises to 1.5, so the lift cannot
            // be lowered again.
            bool truckLoad = l && l->pickFromTruck && flow->stopFor == STOPFOR::up;
            // The range reaches past the limits tested below: -0.6 lies under the pick depth of
            // -0.5, and 2.5 lies above the highest upTH of 2.0.
            ypos = glm::clamp(ypos, truckLoad ? kTruckLoadLowest : kLowest, kHighest);
            carriage.setLocalPosition({local.x, ypos, local.z});
            switch (flow->stopFor) {
            case STOPFOR::pick:
                if (ypos < kPickDepth) {
                    moveSpeed = -0.15f;
                    flow->moveAhead = true;
                }
                break;
            case STOPFOR::up:
                if (ypos > upTH) {
                    // 0.15 is above the dead zone, so after a ground pick the forks creep up by
                    // 0.0075 per frame until the clamp stops them or the step changes.
                    // EnableMoving() is thus called repeatedly and guards itself with upOnce.
                    moveSpeed = 0.15f;
                    turnTyres();
                    flow->EnableMoving();
                }
                break;
            case STOPFOR::drop:
                if (ypos < dropTH) {
                    moveSpeed = 0.0f;
                    turnTyres();
                    flow->DropObject();
                }
                break;
            case STOPFOR::pickFromTruck:
                if (ypos > kTruckLift) {
                    ypos = kTruckLiftStop;
                    flow->moveAhead = true;
                    moveSpeed = 0.0f;
                }
                break;
            default:
                break;
            }
        }
        // MoveFork() raises pick2ndObject after a drop; it is used up here once to get the
        // forklift going again.
        if (l && l->tasks.size() > 2 && flow->pick2ndObject) {
            moveSpeed = 0.0f;
            flow->EnableMoving();
            flow->pick2ndObject = false;
        }
        Input& input = world().input();
        if (input.primaryPointerUp()) resetSlider = true;
        if (input.primaryPointerDown()) {
            resetSlider = false;
            return;
        }
        // While a finger rests on the lever the spring stays off; lifting it sets resetSlider.
        if (!resetSlider) return;
    }
    // Closes a share of the gap each frame: at 60 frames per second 15 / 60 = 0.25, so 1.0 becomes
    // 0.875. The clamp stops a long frame from overshooting the middle.
    if (forkSlider && !keysHeld_)
        forkSlider->setValue(
            lerp(forkSlider->value(), 0.5f, clamp01(lerpSpeed * world().time().deltaTime())));
}

void ForkController::reflect(TypeBuilder<ForkController>& t) {
    t.name("ForkController");
    t.field("forkSlider", &ForkController::forkSlider);
    t.field("forkPickAndDrop", &ForkController::forkPickAndDrop);
    t.field("forkTyres", &ForkController::forkTyres);
    t.field("ypos", &ForkController::ypos);
    t.field("moveSpeed", &ForkController::moveSpeed);
    t.field("lerpSpeed", &ForkController::lerpSpeed);
    t.field("upTH", &ForkController::upTH);
    t.field("dropTH", &ForkController::dropTH);
    t.field("resetSlider", &ForkController::resetSlider);
    t.op("Check", &ForkController::Check);
    t.op("OnSliderChange", &ForkController::OnSliderChange);
    t.op("PointDown", &ForkController::PointDown);
    t.op("PointUp", &ForkController::PointUp);
}

} // namespace gw
