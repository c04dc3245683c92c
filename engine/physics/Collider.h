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
//
// The geometry and the trigger flag are set through setters (data sets them the same way), so that
// physics hears of a change: it looks at a collider only in a step after it moved or changed.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/ShapeDesc.h"

namespace gw {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component, private TransformObserver {
public:
    /// Reports contacts instead of pushing back.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    /// Offset of the shape in the object's own space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

    /// A trigger that stops cameras' sight lines as a solid would (PhysicsWorld::raycastStatic): a
    /// lamp post that routes pass close by, which must stay out of the navigation mesh.
    bool blocksSight = false;

    /// The geometry in the object's space, before its scale and the centre offset.
    virtual ShapeDesc shape() const = 0;

    /// The Rigidbody this collider moves with, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// The simulation's id, 0 while not taking part.
    ColliderId colliderId() const { return id_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    template <class T> static void reflectCommon(TypeBuilder<T>& t) {
        t.template property<bool>(
            "isTrigger", [](const T& c) { return c.isTrigger(); }, [](T& c, bool v) { c.setIsTrigger(v); });
        t.template property<Vec3>(
            "center", [](const T& c) { return c.center(); }, [](T& c, Vec3 v) { c.setCenter(v); });
        t.template property<bool>(
            "blocksSight", [](const T& c) { return c.blocksSight; }, [](T& c, bool v) { c.blocksSight = v; });
    }

    /// True when the geometry differs from what the simulation was given.
    virtual bool shapeDiffers(const ShapeDesc& applied) const;
    /// Subclasses call this when their geometry changed: the next step (or query) looks again.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    void transformChanged() override;

    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    PhysicsWorld* physics_ = nullptr;
    // What physics has still to look at (PhysicsWorld::Dirty bits) and where in its list that is.
    unsigned dirty_ = 0;
    std::size_t dirtySlot_ = 0;
    std::uint64_t order_ = 0;
    ColliderId id_;
    // What the simulation was last given.
    BodyId body_ = kNoBody;
    Ref<Rigidbody> rigidbody_;
    ShapeDesc applied_;
    bool appliedTrigger_ = false;
    Vec3 appliedPosition_{0.0f};
    Quat appliedRotation_{1, 0, 0, 0};
    bool refused_ = false;
};

} // namespace gw
