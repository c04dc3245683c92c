#pragma once
// A body that physics moves (or, when kinematic, that its transform moves and that pushes others).
// Its colliders are those on its own object and on children that have no Rigidbody nearer to them.
// Setting the object's position or rotation teleports the body; physics then writes the simulated
// pose back to the transform after every step.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsScene.h"

namespace gw {

class PhysicsWorld;

class Rigidbody : public Component, private TransformObserver {
public:
    float mass = 1.0f;
    /// Share of the velocity lost per second (v *= 1 - drag * dt each step).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    /// Moved only through its transform; not pushed, no gravity, but it still pushes dynamic bodies
    /// and counts as a body for trigger contacts.
    bool isKinematic = false;
    bool useGravity = true;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    void setKinematic(bool kinematic);
    void SetKinematic(bool kinematic) { setKinematic(kinematic); }
    /// A force in newtons during the next step, or an instant impulse.
    void addForce(Vec3 force);
    void addImpulse(Vec3 impulse);
    /// Stops all motion at once.
    void Stop();

    /// The simulation's id, 0 while the body is not in the world.
    BodyId bodyId() const { return id_; }
    PhysicsWorld* physics() const { return physics_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void reflect(TypeBuilder<Rigidbody>& t);

private:
    friend class PhysicsWorld;
    void transformChanged() override;

    PhysicsWorld* physics_ = nullptr;
    bool dirty_ = false;
    bool wroteAwake_ = true;
    std::size_t dirtySlot_ = 0;
    BodyId id_;
    // What the simulation was last given, to notice edits of the fields above.
    BodyDesc applied_;
    std::uint64_t seenChange_ = ~0ull;
    Vec3 pendingVelocity_{0.0f};
    bool hasPendingVelocity_ = false;
};

} // namespace gw
