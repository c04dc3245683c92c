#pragma once
// The physics service of a World: keeps the simulation (PhysicsScene) in line with the scene's
// Rigidbody and Collider components, steps it once per fixed step (0.02 s of scaled time, so it stands
// still while the time scale is 0), writes simulated poses back to transforms and reports trigger
// contacts after each step. See Collider.h for what is reported and when.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RaycastHit.h"

namespace gw {

class Collider;
class Rigidbody;
class Transform;
class World;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world's physics; created and hooked into the frame on first use.
    static PhysicsWorld& of(World& world);

    World& world() const { return world_; }
    PhysicsScene& scene() { return scene_; }
    void setGravity(Vec3 g) { scene_.setGravity(g); }
    Vec3 gravity() const { return scene_.gravity(); }

    /// Nearest collider along the ray (triggers skipped unless asked for). Sees every pose set so far,
    /// every collider added and every collider edit; edits of a Rigidbody's fields (mass, drag,
    /// kinematic flag set directly) count from the next physics step.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(), bool hitTriggers = false);

    /// Nearest static solid along the ray (nothing that belongs to a Rigidbody, no trigger but those
    /// that block sight): what a camera must not see through, or the ground under a hanging load.
    bool raycastStatic(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance);

    /// Brings the simulation in line with the components: new and changed bodies and colliders,
    /// teleports. Runs before every step. Only colliders that moved or changed since are looked at.
    void sync();
    /// The part of sync that queries need: bodies and colliders that moved, changed or are new.
    void syncPoses();
    /// One fixed step: sync, simulate, write poses back. Then trigger reports (dispatchContacts).
    void step();
    void dispatchContacts();

    Collider* collider(ColliderId id) const;
    Rigidbody* rigidbody(BodyId id) const;
    /// Enabled, active, solid colliders without a Rigidbody: what a navigation mesh is baked from.
    std::vector<Collider*> staticSolids();
    /// Changes whenever such a collider is added, removed, moved or reshaped.
    std::uint64_t staticRevision() const { return staticRevision_; }
    int stepCount() const { return steps_; }
    /// Colliders that sync has looked at since the last step began (what moved or changed).
    int collidersLookedAt() const { return lookedAt_; }

    // What a collider has to have looked at.
    static constexpr unsigned kPoseDirty = 1;  // its transform or one above it moved
    static constexpr unsigned kShapeDirty = 2; // its geometry or trigger flag was set
    static constexpr unsigned kJoinDirty = 4;  // new, or the body it belongs to may have changed

    // Called by the components.
    void markDirty(Collider& c, unsigned what);
    void transformMoved(Collider& c);
    void bodyMoved(Rigidbody& b);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);

private:
    void syncBody(Rigidbody& b);
    void syncCollider(Collider& c, unsigned what);
    void syncDirtyColliders();
    void markBody(Rigidbody& b);
    void markSubtree(Transform& t);
    void dropFromSimulation(Collider& c);
    void reportLeaves(Collider& c, const std::vector<ColliderId>& others);
    void deliver(Collider& self, Collider& other, bool entered);

    World& world_;
    PhysicsScene scene_;
    // Registered components, in registration order. Every entry is removed by the component's
    // onDisable/onDestroy, which the scene runs before a component goes away.
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<ColliderId, Collider*> byId_;
    std::unordered_map<BodyId, Rigidbody*> bodyById_;
    // Enters of the batch being dispatched, not yet heard by both sides: 0 neither, 1 the first.
    std::map<std::pair<ColliderId, ColliderId>, int> pendingEnters_;
    // Colliders and bodies with something to look at, in the order they were marked; an entry is
    // cleared when its component leaves.
    std::vector<Collider*> dirty_;
    std::vector<Rigidbody*> dirtyBodies_;
    // The body whose simulated pose is being written to its transform: its own colliders need not
    // be looked at for that.
    const Rigidbody* writingBack_ = nullptr;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t staticRevision_ = 0;
    int steps_ = 0;
    int lookedAt_ = 0;
    int hooks_[2] = {0, 0};
};

} // namespace gw
