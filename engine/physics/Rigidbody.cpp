/*
 * Passes a body's motion calls to the simulation while it holds an id there, and answers from its
 * own fields while it does not. Enabling registers the body with the world's physics; disabling or
 * destroying takes it out. Moves of its transform are reported to the same physics object, which
 * handles them as the body's own.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace gw {

Vec3 Rigidbody::velocity() const {
    if (physics_ && id_) return physics_->scene().velocity(id_);
    return hasPendingVelocity_ ? pendingVelocity_ : Vec3(0.0f);
}

void Rigidbody::setVelocity(Vec3 v) {
    if (physics_ && id_) {
        physics_->scene().setVelocity(id_, v);
        return;
    }
    // Held so that velocity() can return it while there is no id; a second call overwrites the
    // first.
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
}

Vec3 Rigidbody::angularVelocity() const {
    return physics_ && id_ ? physics_->scene().angularVelocity(id_) : Vec3(0.0f);
}

// Without an id the value is dropped, as forces and impulses are; linear velocity alone is kept.
void Rigidbody::setAngularVelocity(Vec3 w) {
    if (physics_ && id_) physics_->scene().setAngularVelocity(id_, w);
}

// applied_ is updated along with the simulation, so repeating the same value makes no second call.
void Rigidbody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    // At once, so that a body frozen by a trigger handler does not move in the next step.
    if (physics_ && id_ && applied_.kinematic != kinematic)
        physics_->scene().setKinematic(id_, applied_.kinematic = kinematic);
}

void Rigidbody::addForce(Vec3 force) {
    if (physics_ && id_) physics_->scene().addForce(id_, force);
}

void Rigidbody::addImpulse(Vec3 impulse) {
    if (physics_ && id_) physics_->scene().addImpulse(id_, impulse);
}

void Rigidbody::Stop() {
    setVelocity(Vec3(0.0f));
    setAngularVelocity(Vec3(0.0f));
}

void Rigidbody::transformChanged() {
    if (physics_) physics_->bodyMoved(*this);
}

void Rigidbody::onEnable() {
    PhysicsWorld::of(world()).addBody(*this);
}

void Rigidbody::onDisable() {
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody::onDestroy() {
    if (physics_) physics_->removeBody(*this);
    physics_ = nullptr;
}

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
    t.name("Rigidbody");
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("isKinematic", &Rigidbody::isKinematic);
    t.field("useGravity", &Rigidbody::useGravity);
    t.property<Vec3>(
        "velocity", [](const Rigidbody& r) { return r.velocity(); },
        [](Rigidbody& r, Vec3 v) { r.setVelocity(v); });
    t.op("SetKinematic", &Rigidbody::SetKinematic);
    t.op("Stop", &Rigidbody::Stop);
}

} // namespace gw
