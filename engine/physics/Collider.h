#pragma once
// Base of the collider components. A collider belongs to the nearest Rigidbody on its own object or
// above it; without one it is static (level geometry, trigger zones).
//
// Contacts reported to components (onTriggerEnter / onTriggerExit): pairs in which at least one
// collider is a trigger and at least one belongs to a Rigidbody (a kinematic one counts). Both sides
// hear it: the components on each collider's object and, when different, on the object of the
// Rigidbody it belongs to; each is told the other collider. Enter once when a contact starts, leave
// once when it ends, reported after the physics step in which that happened.
//
// Disabling and deactivating: a collider takes part only while it is enabled and its object is
// active in the hierarchy. The moment it stops taking part (its enabled flag cleared, its object or
// a parent deactivated, or its destruction carried out), each contact it had in progress ends, and the
// leave is reported at once, inside that call, to every listener that can still hear it (enabled,
// active, its object not being destroyed) - so the other side always hears the leave. Taking part
// again while still overlapping reports a fresh enter after the next physics step. The same holds
// for a Rigidbody whose object is deactivated: all its colliders leave. When a listener ends a
// contact while that contact's enter is still being reported (a zone that switches itself off on
// entry), only the side that has already heard the enter hears the leave.
//
// Changing a collider's shape, trigger flag or the body it belongs to restarts its contacts (a leave,
// then an enter after the next step); moving it does not.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/ShapeDesc.h"

namespace gw {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    /// Reports contacts instead of pushing back.
    bool isTrigger = false;
    /// Offset of the shape in the object's own space.
    Vec3 center{0.0f};

    /// The geometry in the object's space, before its scale and the centre offset.
    virtual ShapeDesc shape() const = 0;

    /// The Rigidbody this collider moves with, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// The simulation's id, 0 while not taking part.
    ColliderId colliderId() const { return id_; }
    void setIsTrigger(bool trigger) { isTrigger = trigger; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    template <class T> static void reflectCommon(TypeBuilder<T>& t) {
        t.field("isTrigger", &Collider::isTrigger);
        t.field("center", &Collider::center);
    }

    /// True when the geometry differs from what the simulation was given.
    virtual bool shapeDiffers(const ShapeDesc& applied) const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    ColliderId id_ = 0;
    // What the simulation was last given.
    BodyId body_ = kNoBody;
    Ref<Rigidbody> rigidbody_;
    ShapeDesc applied_;
    bool appliedTrigger_ = false;
    Vec3 appliedPosition_{0.0f};
    Quat appliedRotation_{1, 0, 0, 0};
    std::uint64_t seenChange_ = ~0ull;
    bool refused_ = false;
};

} // namespace gw
