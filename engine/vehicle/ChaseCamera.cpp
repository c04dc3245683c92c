#include "engine/vehicle/ChaseCamera.h"

#include <cmath>
#include <limits>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

namespace {
float yawOf(const Transform& t) {
    Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
// Shortest way from a to b, in degrees.
float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
float ease(float rate, float dt) {
    return rate > 0.0f ? clamp01(rate * dt) : 1.0f;
}
constexpr float kLookEase = 6.0f;

void collectNamed(Transform& t, const char* name, std::vector<Ref<GameObject>>& out) {
    for (Transform* child : t.children()) {
        if (child->gameObject().name() == name) out.push_back(child->gameObject().ref());
        collectNamed(*child, name, out);
    }
}
} // namespace

void ChaseCamera::SetTarget(GameObject* t) {
    target = t ? t->ref() : Ref<GameObject>();
    placed_ = false;
    clearances_.clear();
}

void ChaseCamera::Snap() {
    placed_ = false;
}

float ChaseCamera::zoomed(float zoom, float change, float lo, float hi) {
    float next = zoom - change;
    if (change > 0.0f) return std::max(next, std::min(zoom, lo));
    if (change < 0.0f) return std::min(next, std::max(zoom, hi));
    return zoom;
}

float ChaseCamera::heightToSeeOver(float along, float topY, float ahead, float groundY, float margin) {
    if (!(along > 0.0f) || !(along < ahead)) return -std::numeric_limits<float>::infinity();
    // The sight line from the camera (height h, at 0) to the road point (groundY, at `ahead`) is at
    // h + (groundY - h) * s over the part, s = along / ahead; it must be at least topY + margin.
    const float s = along / ahead;
    return (topY + margin - groundY * s) / (1.0f - s);
}

void ChaseCamera::findClearances() {
    clearances_.clear();
    if (GameObject* t = target.get()) collectNamed(t->transform(), kClearanceName, clearances_);
}

void ChaseCamera::updateReverse(float forwardKmh, float dt) {
    // Hysteresis both ways: a speed past the threshold must last before the view turns, and the
    // two thresholds are apart, so a machine creeping to and fro at a standstill keeps its view.
    const bool wantsFlip = reversed_ ? forwardKmh > reverseOffSpeed : forwardKmh < -reverseOnSpeed;
    if (!wantsFlip) {
        reverseTimer_ = 0.0f;
        return;
    }
    reverseTimer_ += dt;
    if (reverseTimer_ >= reverseHold) {
        reversed_ = !reversed_;
        reverseTimer_ = 0.0f;
    }
}

void ChaseCamera::place(float headingDeg, float y) {
    GameObject* t = target.get();
    Vec3 focus = t->transform().position();
    Vec3 pivot = focus + Vec3(0, lookAtHeight, 0);
    Vec3 behind = angleAxis(headingDeg, {0, 1, 0}) * Vec3(0, 0, -distance * zoom_);
    Vec3 wanted = focus + behind;
    wanted.y = y;
    // Between the point looked at and the wanted place: a static collider there (a lamp post, a
    // wall, a hillside) pulls the camera in front of it.
    if (!placed_) pullIn_.reset();
    transform().setPosition(
        pullIn_.place(world().service<PhysicsWorld>(), pivot, wanted, time().deltaTime()));
    transform().lookAt(pivot);
}

void ChaseCamera::lateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    const float dt = time().deltaTime();
    const Vec3 focus = t->transform().position();
    if (!placed_) findClearances();

    // The player's zoom and look-round (not while the game stands still).
    if (dt > 0.0f) {
        const Input& input = world().input();
        zoom_ = zoomed(zoom_, input.axis(kZoomAxis) * zoomSpeed * dt + input.axisSteps(kZoomAxis) * zoomStep,
                       minZoom, maxZoom);
        look_ += (input.axis(kLookAxis) * lookAngle - look_) * ease(kLookEase, dt);
        if (placed_) {
            Vec3 f = t->transform().forward();
            Vec3 flatForward =
                glm::length(Vec3(f.x, 0, f.z)) > 1e-4f ? glm::normalize(Vec3(f.x, 0, f.z)) : Vec3(0);
            updateReverse(glm::dot(focus - lastTarget_, flatForward) / dt * 3.6f, dt);
        }
    }
    lastTarget_ = focus;

    const float wantedHeading = yawOf(t->transform()) + (reversed_ ? 180.0f : 0.0f) + look_;
    float wantedY = focus.y + height * zoom_;
    // Raised parts: the sight line from the camera to the road ahead passes over each of them.
    const float back = distance * zoom_;
    const Vec3 viewForward = angleAxis(placed_ ? heading_ : wantedHeading, {0, 1, 0}) * Vec3(0, 0, 1);
    for (const auto& c : clearances_) {
        GameObject* part = c.get();
        if (!part || !part->activeInHierarchy()) continue;
        const Vec3 p = part->transform().position();
        const float along = back + glm::dot(p - focus, viewForward);
        wantedY =
            std::max(wantedY, heightToSeeOver(along, p.y, back + aheadDistance, focus.y, clearanceMargin));
    }

    if (!placed_) {
        heading_ = wantedHeading;
        y_ = wantedY;
    } else {
        heading_ += deltaAngle(heading_, wantedHeading) * ease(rotationDamping, dt);
        y_ += (wantedY - y_) * ease(heightDamping, dt);
    }
    place(heading_, y_);
    placed_ = true;
}

void ChaseCamera::reflect(TypeBuilder<ChaseCamera>& t) {
    t.name("ChaseCamera");
    t.field("target", &ChaseCamera::target);
    t.field("height", &ChaseCamera::height);
    t.field("distance", &ChaseCamera::distance);
    t.field("heightDamping", &ChaseCamera::heightDamping);
    t.field("rotationDamping", &ChaseCamera::rotationDamping);
    t.field("lookAtHeight", &ChaseCamera::lookAtHeight);
    t.field("minZoom", &ChaseCamera::minZoom);
    t.field("maxZoom", &ChaseCamera::maxZoom);
    t.field("zoomSpeed", &ChaseCamera::zoomSpeed);
    t.field("zoomStep", &ChaseCamera::zoomStep);
    t.field("lookAngle", &ChaseCamera::lookAngle);
    t.field("reverseOnSpeed", &ChaseCamera::reverseOnSpeed);
    t.field("reverseOffSpeed", &ChaseCamera::reverseOffSpeed);
    t.field("reverseHold", &ChaseCamera::reverseHold);
    t.field("aheadDistance", &ChaseCamera::aheadDistance);
    t.field("clearanceMargin", &ChaseCamera::clearanceMargin);
    t.op("SetHeight", &ChaseCamera::SetHeight);
    t.op("SetDistance", &ChaseCamera::SetDistance);
    t.op("SetTarget", &ChaseCamera::SetTarget);
    t.op("Snap", &ChaseCamera::Snap);
}

} // namespace gw
