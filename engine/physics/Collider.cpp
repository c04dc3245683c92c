/*
 * Links a collider component to the physics world. Enabling adds it there, and disabling or
 * destroying takes it out. While physics_ is set, changed settings are marked dirty and moves are
 * passed on; without it the setters only store their value.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

Rigidbody* Collider::attachedRigidbody() const {
    if (Rigidbody* rb = rigidbody_.get()) return rb;
    // Not simulated yet (or static): the body it will belong to.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// Compares no mesh data; MeshCollider overrides this for its vertices and indices.
bool Collider::shapeDiffers(const ShapeDesc& a) const {
    ShapeDesc s = shape();
    return s.kind != a.kind || s.halfExtents != a.halfExtents || s.radius != a.radius ||
           s.height != a.height || s.direction != a.direction;
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vec3 center) {
    if (center == center_) return;
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (physics_) physics_->markDirty(*this, PhysicsWorld::kShapeDirty);
}

void Collider::transformChanged() {
    if (physics_) physics_->transformMoved(*this);
}

void Collider::onEnable() {
    PhysicsWorld::of(world()).addCollider(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

void Collider::onDestroy() {
    if (physics_) physics_->removeCollider(*this);
    // Later setter calls then no longer reach the physics world.
    physics_ = nullptr;
}

} // namespace gw
