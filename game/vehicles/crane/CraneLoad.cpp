/*
 * Attach and Release move the load between its own parent and the hook's attach point, and
 * attached_ makes a repeated call to either do nothing. Between the two, update eases the local
 * pose towards hangOffset with no rotation.
 */
#include "game/vehicles/crane/CraneLoad.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

namespace {
// How fast the load eases from where it stood to its hanging pose (share per second).
constexpr float kEase = 4.0f;
} // namespace

void CraneLoad::Attach() {
    GameObject* point = attachPoint.get();
    if (attached_ || !point) return;
    attached_ = true;
    // Remembered for Release; a load without a parent leaves this empty and goes back to the scene
    // root.
    if (Transform* parent = transform().parent()) home_ = parent->gameObject().ref();
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        body->Stop();
        body->setKinematic(true);
    }
    transform().setParent(&point->transform(), true);
    if (GameObject* s = slings.get()) s->setActive(true);
}

void CraneLoad::Release() {
    if (!attached_) return;
    attached_ = false;
    transform().setParent(home_ ? &home_->transform() : nullptr, true);
    if (GameObject* s = slings.get()) s->setActive(false);
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        body->setKinematic(false);
        body->Stop();
    }
}

void CraneLoad::update() {
    if (!attached_) return;
    // The cap keeps a long frame from overshooting: 0.5 s would give a share of 2, which becomes 1
    // and lands exactly on the pose.
    const float t = std::min(1.0f, kEase * time().deltaTime());
    transform().setLocalPosition(lerp(transform().localPosition(), hangOffset, t));
    transform().setLocalRotation(slerp(transform().localRotation(), Quat(1, 0, 0, 0), t));
}

void CraneLoad::reflect(TypeBuilder<CraneLoad>& t) {
    t.name("CraneLoad");
    t.field("attachPoint", &CraneLoad::attachPoint);
    t.field("hangOffset", &CraneLoad::hangOffset);
    t.field("slings", &CraneLoad::slings);
    t.op("Attach", &CraneLoad::Attach);
    t.op("Release", &CraneLoad::Release);
}

} // namespace gw
