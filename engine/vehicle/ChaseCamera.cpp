/*
 * Keeps a camera behind its target by easing two stored values, a heading and a height, toward the
 * target's own each late update, then building the pose from them. Only these two lag: the
 * horizontal position is taken afresh from the target, so the distance stays fixed. Clearing the
 * placed flag makes the next update with a live target skip the easing.
 */
#include "engine/vehicle/ChaseCamera.h"

#include <cmath>

#include "engine/core/Time.h"

namespace gw {

namespace {
float yawOf(const Transform& t) {
    Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
// Shortest way from a to b, in degrees.
float deltaAngle(float a, float b) {
    // The difference can span several turns, since the eased heading is never wrapped. From 350 to
    // 10 it is -340, which becomes +20, so the camera turns the short way.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
} // namespace

void ChaseCamera::SetTarget(GameObject* t) {
    target = t ? t->ref() : Ref<GameObject>();
    placed_ = false;
}

void ChaseCamera::Snap() {
    placed_ = false;
}

// Needs a live target, which lateUpdate checks first.
void ChaseCamera::place(float headingDeg, float y) {
    GameObject* t = target.get();
    Vec3 focus = t->transform().position();
    Vec3 back = angleAxis(headingDeg, {0, 1, 0}) * Vec3(0, 0, -distance);
    Vec3 pos = focus + back;
    pos.y = y;
    transform().setPosition(pos);
    transform().lookAt(focus + Vec3(0, lookAtHeight, 0));
}

void ChaseCamera::lateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    float wantedHeading = yawOf(t->transform());
    float wantedY = t->transform().position().y + height;
    float dt = time().deltaTime();
    if (!placed_) {
        heading_ = wantedHeading;
        y_ = wantedY;
        placed_ = true;
    } else {
        // The clamp stops a long frame from overshooting: damping 4 at 0.05 s closes 0.2 of the
        // gap, at 0.5 s exactly all of it.
        float kr = rotationDamping > 0.0f ? clamp01(rotationDamping * dt) : 1.0f;
        float kh = heightDamping > 0.0f ? clamp01(heightDamping * dt) : 1.0f;
        heading_ += deltaAngle(heading_, wantedHeading) * kr;
        y_ += (wantedY - y_) * kh;
    }
    place(heading_, y_);
}

void ChaseCamera::reflect(TypeBuilder<ChaseCamera>& t) {
    t.name("ChaseCamera");
    t.field("target", &ChaseCamera::target);
    t.field("height", &ChaseCamera::height);
    t.field("distance", &ChaseCamera::distance);
    t.field("heightDamping", &ChaseCamera::heightDamping);
    t.field("rotationDamping", &ChaseCamera::rotationDamping);
    t.field("lookAtHeight", &ChaseCamera::lookAtHeight);
    t.op("SetHeight", &ChaseCamera::SetHeight);
    t.op("SetDistance", &ChaseCamera::SetDistance);
    t.op("SetTarget", &ChaseCamera::SetTarget);
    t.op("Snap", &ChaseCamera::Snap);
}

} // namespace gw
