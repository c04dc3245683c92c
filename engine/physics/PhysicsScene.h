#pragma once
// The simulation itself, on Bullet, knowing nothing of scene objects: bodies, colliders attached to a
// body or standing alone (static), trigger contacts, ray casts. PhysicsWorld glues it to the scene.
//
// Contacts that are reported: a pair of colliders of which at least one is a trigger and at least one
// belongs to a body (dynamic or kinematic), never two colliders of the same body. Solid colliders push
// each other through Bullet as usual; their touching is not reported.
//
// Deterministic: the same calls in the same order give the same results (ids are handed out in order,
// every container that is iterated is ordered).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsId.h"
#include "engine/physics/ShapeDesc.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace gw {

struct BodyDesc {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float mass = 1.0f;
    bool kinematic = false;
    bool useGravity = true;
    /// Fraction of velocity lost per second, in the usual game-engine sense: v *= 1 - drag * dt per step.
    float drag = 0.0f;
    float angularDrag = 0.05f;
};

struct ColliderDesc {
    /// kNoBody makes a static collider; its pose is then a world pose, else a pose in the body's space.
    BodyId body = kNoBody;
    ShapeDesc shape;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool trigger = false;
};

/// One start or end of a reported contact; `a` < `b`.
struct TriggerEvent {
    ColliderId a;
    ColliderId b;
    bool entered = true;
};

struct RayHit {
    ColliderId collider;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void setGravity(Vec3 g);
    Vec3 gravity() const;

    BodyId addBody(const BodyDesc& desc);
    /// Removes the body and every collider still attached to it; returns the contacts that ended
    /// (pairs of colliders, first one of the removed body).
    std::vector<std::pair<ColliderId, ColliderId>> removeBody(BodyId body);
    bool hasBody(BodyId body) const;

    ColliderId addCollider(const ColliderDesc& desc);
    /// Removes a collider; returns the colliders whose contact with it ended.
    std::vector<ColliderId> removeCollider(ColliderId collider);
    bool hasCollider(ColliderId collider) const;
    BodyId bodyOf(ColliderId collider) const;
    bool isTrigger(ColliderId collider) const;
    /// Moves a collider: in its body's space if it has one, else in the world.
    void setColliderPose(ColliderId collider, Vec3 position, Quat rotation);

    /// Teleports a body (velocity is kept). For a kinematic body this is also how it is driven.
    void setBodyPose(BodyId body, Vec3 position, Quat rotation);
    Vec3 bodyPosition(BodyId body) const;
    Quat bodyRotation(BodyId body) const;
    Vec3 velocity(BodyId body) const;
    void setVelocity(BodyId body, Vec3 v);
    Vec3 angularVelocity(BodyId body) const;
    void setAngularVelocity(BodyId body, Vec3 w);
    void setMass(BodyId body, float mass);
    void setKinematic(BodyId body, bool kinematic);
    void setUseGravity(BodyId body, bool useGravity);
    void setDrag(BodyId body, float drag);
    void setAngularDrag(BodyId body, float angularDrag);
    /// Continuous force (newtons) applied during the next step.
    void addForce(BodyId body, Vec3 force);
    /// Instant change of momentum.
    void addImpulse(BodyId body, Vec3 impulse);
    bool isKinematic(BodyId body) const;
    /// False once Bullet has put the body to sleep (it then stays where it is until woken).
    bool isAwake(BodyId body) const;
    /// The body's pose, in one look-up; returns isAwake.
    bool bodyPose(BodyId body, Vec3& position, Quat& rotation) const;

    /// Advances the simulation by exactly `dt` seconds and refreshes the contact set.
    void step(float dt);
    /// Contact starts and ends found by the last step, ordered by (a, b).
    const std::vector<TriggerEvent>& triggerEvents() const { return events_; }
    /// Contacts in progress, each pair ordered (a < b).
    const std::set<std::pair<ColliderId, ColliderId>>& contacts() const { return contacts_; }

    /// Closest collider hit by the ray within `maxDistance`; triggers are skipped unless asked for,
    /// and so are the colliders of `ignoreBody` (a vehicle's wheels looking for the ground).
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers = false,
                                  BodyId ignoreBody = kNoBody) const;

    /// For the vehicle module, which drives Bullet's raycast vehicle in the same world.
    btDiscreteDynamicsWorld& bulletWorld();
    btRigidBody* bulletBody(BodyId body) const;
    /// The collider a Bullet collision object and child index stand for (0 when none).
    ColliderId colliderFor(const void* collisionObject, int childIndex) const;

private:
    struct Impl;
    struct Body;
    struct Collider;
    void rebuildBody(Body& body);
    void refreshFilter(Body& body);
    void placeTriggers(Body& body);
    void applyDamping(Body& body);
    void enterWorld();
    std::vector<ColliderId> dropContactsOf(ColliderId collider);

    std::unique_ptr<Impl> impl_;
    std::map<BodyId, std::unique_ptr<Body>> bodies_;
    // The same bodies by id (ids are handed out in order and never reused): look-ups in a step.
    std::vector<Body*> byId_;
    // Bodies made since the last step or query, waiting to enter Bullet's world (in the order made).
    std::vector<BodyId> pending_;
    Body* find(BodyId id) const { return id && id.value() <= byId_.size() ? byId_[id.value() - 1] : nullptr; }
    std::map<ColliderId, std::unique_ptr<Collider>> colliders_;
    std::set<std::pair<ColliderId, ColliderId>> contacts_;
    std::vector<TriggerEvent> events_;
    std::uint32_t nextBody_ = 1;
    std::uint32_t nextCollider_ = 1;
    float lastDt_ = 0.02f;
};

} // namespace gw
