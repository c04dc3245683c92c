#include "game/vehicles/camera/CameraOrbit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/ChaseCamera.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/play/Levels.h"

namespace gw {

void CameraOrbit::awake() {
    instance = ref<CameraOrbit>();
    // A machine worked in place fills much of the picture: keep a wider view of it clear.
    pullIn_.spread = 2.5f;
}

void CameraOrbit::start() {
    // Two levels start their camera from a fixed view of their own; everywhere else the orbit
    // carries on from the pose the camera was given.
    bool fixedStart = false;
    if (LevelContext* context = LevelContext::current())
        fixedStart = (context->mode() == 1 && context->storedIndex(1) == 18) ||
                     (context->mode() == 0 && context->storedIndex(0) == 57);
    if (!fixedStart) {
        Vec3 euler = transform().eulerAngles();
        x = euler.y;
        y = euler.x;
    }
    if (target) targetPrevPosition = target->transform().position();
}

float CameraOrbit::ClampAngle(float angle, float min, float max) {
    // Takes off a single turn before clamping: 370 becomes 10, and -370 becomes -10.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return glm::clamp(angle, min, max);
}

Vec3 CameraOrbit::orbitPosition(float heading) const {
    return target->transform().position() + fromEuler({y, heading, 0.0f}) * Vec3(0.0f, 0.0f, -distance);
}

void CameraOrbit::placeAtOrbit() {
    transform().setPositionAndRotation(orbitPosition(x), fromEuler({y, x, 0.0f}));
}

bool CameraOrbit::sightBlocked(float heading) const {
    GameObject* eye = keepInSight.get();
    auto* physics = world().service<PhysicsWorld>();
    if (!eye || !target || !physics) return false;
    Vec3 from = eye->transform().position();
    Vec3 way = orbitPosition(heading) - from;
    RaycastHit hit;
    return physics->raycastStatic(from, way, hit, glm::length(way));
}

void CameraOrbit::keepClearLine(float dt) {
    if (!keepInSight || !target || !(dt > 0.0f) || !sightBlocked(x)) return;
    // The nearest heading either way (within a quarter turn) with a clear line; the view turns
    // towards it at a steady pace rather than jumping.
    constexpr float kStep = 5.0f;
    for (int k = 1; k <= 18; ++k)
        for (float side : {1.0f, -1.0f}) {
            const float heading = x + side * kStep * static_cast<float>(k);
            if (sightBlocked(heading)) continue;
            x += glm::clamp(heading - x, -kClearTurn * dt, kClearTurn * dt);
            placeAtOrbit();
            targetPrevPosition = target->transform().position();
            return;
        }
}

void CameraOrbit::ToggleHookView() {
    if (!hookView_) {
        if (!hookTarget) return;
        workTarget_ = target;
        workX_ = x;
        workY_ = y;
        workDistance_ = distance;
        target = hookTarget;
        distance = hookDistance;
        y = ClampAngle(hookElevation, yMinLimit, yMaxLimit);
        hookView_ = true;
    } else {
        target = workTarget_;
        x = workX_;
        y = workY_;
        distance = workDistance_;
        hookView_ = false;
    }
    prevDistance = distance;
    if (!target) return;
    placeAtOrbit();
    targetPrevPosition = target->transform().position();
}

void CameraOrbit::OnDrag(const PointerEventData& eventData) {
    if (!target) return;
    // A drag of 100 pixels at an xSpeed of 250 turns the view by 25 degrees. Only y is clamped; x
    // may go round freely.
    x += eventData.delta.x * xSpeed / 1000.0f;
    y -= eventData.delta.y * ySpeed / 1000.0f;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    placeAtOrbit();
    // The new pose already includes the target's latest movement; without this, lateUpdate would
    // add it a second time.
    targetPrevPosition = target->transform().position();
}

void CameraOrbit::update() {
    // The pad's right stick drags the view as a finger would, at a steady pace while held. Scaled
    // time: the frozen game of the pause panel does not orbit.
    const Input& input = world().input();
    if ((hookTarget || hookView_) && input.getButtonDown(kHookViewAction)) ToggleHookView();
    const float dt = time().deltaTime();
    if (target && dt > 0.0f) {
        const float change = input.axis(kZoomAxis) * zoomSpeed * dt + input.axisSteps(kZoomAxis) * zoomStep;
        if (change != 0.0f)
            distance = ChaseCamera::zoomed(distance, change * distance, minDistance, maxDistance);
    }
    Vec2 stick(input.axis(kStickAxisX), input.axis(kStickAxisY));
    if (stick.x == 0.0f && stick.y == 0.0f) return;
    PointerEventData e;
    e.delta = stick * (kStickPixelsPerSecond * time().deltaTime());
    if (e.delta != Vec2(0.0f)) OnDrag(e);
}

void CameraOrbit::lateUpdate() {
    // The pose worked on below is the wanted one; the last frame's pulled-in place was only shown
    // (unless something placed the camera since).
    if (shown_ && transform().position() == shownAt_) transform().setPosition(wantedAt_);
    if (distance < 2.0f) distance = 2.0f;
    if (target) {
        Vec3 now = target->transform().position();
        Vec3 moved = now - targetPrevPosition;
        if (glm::dot(moved, moved) >= 1e-10f) {
            transform().setPosition(transform().position() + moved);
            targetPrevPosition = now;
        }
    }
    if (std::abs(prevDistance - distance) > 0.001f) {
        prevDistance = distance;
        if (target) placeAtOrbit();
    }
    keepClearLine(time().deltaTime());
    // What stands between the target and the camera (a lamp post by the work spot) is not looked
    // through: the camera shows from just in front of it.
    if (!target) return;
    wantedAt_ = transform().position();
    if (!shown_) pullIn_.reset();
    shownAt_ = pullIn_.place(world().service<PhysicsWorld>(), target->transform().position(), wantedAt_,
                             time().deltaTime());
    transform().setPosition(shownAt_);
    shown_ = true;
}

void CameraOrbit::SetRotation() {
    // Bulldozer levels place their camera a moment later, once the machine has been parked.
    bool bulldozer = false;
    if (LevelContext* context = LevelContext::current()) {
        for (int mode : {0, 1})
            if (const Levels* r = context->storedRecord(mode))
                bulldozer |= r->playerType == PlayerType::bulldozer;
    }
    if (bulldozer)
        invoke("SetCamera", 0.01f);
    else
        SetCamera();
}

void CameraOrbit::SetCamera() {
    LevelContext* context = LevelContext::current();
    Level_Handler* level = context ? context->levelModel() : nullptr;
    if (!level || !level->cameraPos) return;
    Transform& pose = level->cameraPos->transform();
    transform().setPositionAndRotation(pose.position(), pose.rotation());
}

void CameraOrbit::reflect(TypeBuilder<CameraOrbit>& t) {
    t.name("CameraOrbit");
    t.field("target", &CameraOrbit::target);
    t.field("distance", &CameraOrbit::distance);
    t.field("xSpeed", &CameraOrbit::xSpeed);
    t.field("ySpeed", &CameraOrbit::ySpeed);
    t.field("yMinLimit", &CameraOrbit::yMinLimit);
    t.field("yMaxLimit", &CameraOrbit::yMaxLimit);
    t.field("x", &CameraOrbit::x);
    t.field("y", &CameraOrbit::y);
    t.field("targetPrevPosition", &CameraOrbit::targetPrevPosition);
    t.field("prevDistance", &CameraOrbit::prevDistance);
    t.field("minDistance", &CameraOrbit::minDistance);
    t.field("maxDistance", &CameraOrbit::maxDistance);
    t.field("zoomSpeed", &CameraOrbit::zoomSpeed);
    t.field("zoomStep", &CameraOrbit::zoomStep);
    t.field("keepInSight", &CameraOrbit::keepInSight);
    t.field("hookTarget", &CameraOrbit::hookTarget);
    t.field("hookDistance", &CameraOrbit::hookDistance);
    t.field("hookElevation", &CameraOrbit::hookElevation);
    t.op("ToggleHookView", &CameraOrbit::ToggleHookView);
    t.op("SetRotation", &CameraOrbit::SetRotation);
    t.op("SetCamera", &CameraOrbit::SetCamera);
}

} // namespace gw
