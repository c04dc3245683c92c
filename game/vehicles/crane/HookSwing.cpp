#include "game/vehicles/crane/HookSwing.h"

#include <cmath>

#include "engine/core/World.h"

namespace gw {

namespace {
constexpr float kGravity = 9.81f;
// Further than this from the rope's end means the crane was placed anew, not swung.
constexpr float kTeleport = 4.0f;
} // namespace

void HookSwing::settle() {
    at_ = previous_ = transform().position();
    if (GameObject* b = bob.get()) {
        b->transform().setPosition(at_);
        b->transform().setRotation(transform().rotation());
    }
}

void HookSwing::lateUpdate() {
    GameObject* b = bob.get();
    GameObject* p = pivot.get();
    if (!b || !p) return;
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    const Vec3 end = transform().position();
    const Vec3 top = p->transform().position();
    const float length = glm::length(end - top);
    if (length < 0.05f || glm::length(at_ - end) > kTeleport) {
        settle();
        return;
    }
    // Verlet step with damping, then the rope keeps the bob at its length from the sheave.
    Vec3 velocity = (at_ - previous_) * std::max(0.0f, 1.0f - damping * dt);
    Vec3 next = at_ + velocity + Vec3(0, -kGravity * dt * dt, 0);
    Vec3 dir = next - top;
    if (glm::length(dir) < 1e-4f) dir = end - top;
    dir = glm::normalize(dir);
    const Vec3 down = glm::normalize(end - top);
    const float lean = angleBetween(down, dir);
    if (lean > maxAngle) dir = glm::normalize(glm::mix(down, dir, maxAngle / lean));
    next = top + dir * length;
    previous_ = at_;
    at_ = next;

    // The block hangs along its rope: its up points back at the sheave.
    const Vec3 up = -dir;
    const Vec3 axis = glm::cross(Vec3(0, 1, 0), up);
    const Quat tilt =
        glm::length(axis) < 1e-5f ? Quat(1, 0, 0, 0) : angleAxis(angleBetween(Vec3(0, 1, 0), up), axis);
    b->transform().setPosition(at_);
    b->transform().setRotation(tilt * transform().rotation());
}

void HookSwing::reflect(TypeBuilder<HookSwing>& t) {
    t.name("HookSwing");
    t.field("bob", &HookSwing::bob);
    t.field("pivot", &HookSwing::pivot);
    t.field("damping", &HookSwing::damping);
    t.field("maxAngle", &HookSwing::maxAngle);
}

} // namespace gw
