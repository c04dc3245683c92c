#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

namespace {

bool near(Vec3 a, Vec3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(1e-4f)));
}
// Component by component, and q and -q are the same turn. A bound on the dot product instead would
// have to be looser than float rounding of a product near 1, which is about 1e-7.
bool near(Quat a, Quat b) {
    auto within = [](Quat d) {
        return std::max({std::abs(d.w), std::abs(d.x), std::abs(d.y), std::abs(d.z)}) <= 1e-6f;
    };
    return within(Quat(a.w - b.w, a.x - b.x, a.y - b.y, a.z - b.z)) ||
           within(Quat(a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z));
}

// The pose of `t`'s point `center` and of its rotation in the space of the body's transform (its scale
// applied), composed from the local poses in between. A body's own motion leaves it exactly as it
// was, so a tumbling body's colliders are never found to have moved.
void poseInBody(const Transform& t, const Transform& body, Vec3 center, Vec3& pos, Quat& rot) {
    Vec3 p = center;
    Quat q(1, 0, 0, 0);
    for (const Transform* at = &t; at && at != &body; at = at->parent()) {
        p = at->localPosition() + at->localRotation() * (at->localScale() * p);
        q = at->localRotation() * q;
    }
    pos = body.lossyScale() * p;
    rot = q;
}

// Every ancestor shown, the component enabled, nothing on its way out.
bool canHear(const Component& c) {
    if (!c.enabled() || c.isDestroyed() || c.gameObject().isDestroyed()) return false;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

Rigidbody* owningBody(const Collider& c, const PhysicsWorld* physics) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->physics() == physics) return rb;
    return nullptr;
}

} // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}

PhysicsWorld::~PhysicsWorld() {
    // The world may outlive this service only during its own teardown; the hooks go with it. Every
    // registered component is still alive (each leaves the lists before it goes).
    for (Collider* c : colliders_) {
        c->transform().removeObserver(*c);
        c->physics_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        b->transform().removeObserver(*b);
        b->physics_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::of(World& world) {
    if (auto* p = world.service<PhysicsWorld>()) return *p;
    auto p = std::make_shared<PhysicsWorld>(world);
    PhysicsWorld& ref = *p;
    world.setService<PhysicsWorld>(p);
    ref.hooks_[0] = world.addHook(Phase::FixedStep, HookOrder::Services, [&ref] { ref.step(); });
    ref.hooks_[1] =
        world.addHook(Phase::AfterFixedStep, HookOrder::Services, [&ref] { ref.dispatchContacts(); });
    return ref;
}

void PhysicsWorld::markDirty(Collider& c, unsigned what) {
    if (!c.dirty_) {
        c.dirtySlot_ = dirty_.size();
        dirty_.push_back(&c);
    }
    c.dirty_ |= what;
}

void PhysicsWorld::transformMoved(Collider& c) {
    // A body's simulated pose written back leaves its colliders where they are on it.
    if (writingBack_ && c.body_ != kNoBody) return;
    markDirty(c, kPoseDirty);
}

void PhysicsWorld::markBody(Rigidbody& b) {
    if (b.dirty_) return;
    b.dirty_ = true;
    b.dirtySlot_ = dirtyBodies_.size();
    dirtyBodies_.push_back(&b);
}

void PhysicsWorld::bodyMoved(Rigidbody& b) {
    if (&b != writingBack_) markBody(b);
}

void PhysicsWorld::markSubtree(Transform& t) {
    for (const auto& comp : t.gameObject().components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->physics_ == this)
            markDirty(*c, kJoinDirty);
    for (Transform* child : t.children())
        markSubtree(*child);
}

void PhysicsWorld::addCollider(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) {
        colliders_.push_back(&c);
        c.order_ = nextOrder_++;
        c.transform().addObserver(c);
    }
    c.physics_ = this;
    markDirty(c, kJoinDirty);
}

void PhysicsWorld::removeCollider(Collider& c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it == colliders_.end()) return;
    colliders_.erase(it);
    c.transform().removeObserver(c);
    if (c.dirty_) {
        dirty_[c.dirtySlot_] = nullptr;
        c.dirty_ = 0;
    }
    dropFromSimulation(c);
}

void PhysicsWorld::dropFromSimulation(Collider& c) {
    if (!c.id_) return;
    ColliderId id = c.id_;
    if (c.body_ == kNoBody && !c.appliedTrigger_) ++staticRevision_;
    std::vector<ColliderId> others = scene_.removeCollider(id);
    byId_.erase(id);
    reportLeaves(c, others); // still under its id and with its body, so listeners are found
    c.id_ = {};
    c.body_ = kNoBody;
    c.rigidbody_.reset();
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) {
        bodies_.push_back(&b);
        b.transform().addObserver(b);
    }
    b.physics_ = this;
    markBody(b);
    // The colliders at and below it may now belong to it.
    markSubtree(b.transform());
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &b);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    b.transform().removeObserver(b);
    if (b.dirty_) {
        dirtyBodies_[b.dirtySlot_] = nullptr;
        b.dirty_ = false;
    }
    // Colliders below it that were waiting to join it look again for their body.
    markSubtree(b.transform());
    if (!b.id_) return;
    BodyId id = b.id_;
    b.id_ = {};
    bodyById_.erase(id);
    // Its colliders leave the simulation with it; they come back at the next sync if they still take
    // part (as static colliders or on another body).
    std::vector<Collider*> mine;
    for (Collider* c : colliders_)
        if (c->id_ && c->body_ == id) mine.push_back(c);
    auto ended = scene_.removeBody(id);
    for (Collider* c : mine) {
        std::vector<ColliderId> others;
        for (auto& [self, other] : ended)
            if (self == c->id_) others.push_back(other);
        byId_.erase(c->id_);
        reportLeaves(*c, others);
        c->id_ = {};
        c->body_ = kNoBody;
        c->rigidbody_.reset();
        markDirty(*c, kJoinDirty);
    }
}

Collider* PhysicsWorld::collider(ColliderId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

Rigidbody* PhysicsWorld::rigidbody(BodyId id) const {
    auto it = bodyById_.find(id);
    return it == bodyById_.end() ? nullptr : it->second;
}

void PhysicsWorld::syncBody(Rigidbody& b) {
    Transform& t = b.transform();
    if (!b.id_) {
        BodyDesc d;
        d.position = t.position();
        d.rotation = t.rotation();
        d.mass = b.mass;
        d.kinematic = b.isKinematic;
        d.useGravity = b.useGravity;
        d.drag = b.drag;
        d.angularDrag = b.angularDrag;
        b.id_ = scene_.addBody(d);
        b.applied_ = d;
        b.seenChange_ = t.changeCount();
        bodyById_[b.id_] = &b;
        if (b.hasPendingVelocity_) scene_.setVelocity(b.id_, b.pendingVelocity_);
        b.hasPendingVelocity_ = false;
        return;
    }
    BodyDesc& a = b.applied_;
    if (a.mass != b.mass) scene_.setMass(b.id_, a.mass = b.mass);
    if (a.kinematic != b.isKinematic) scene_.setKinematic(b.id_, a.kinematic = b.isKinematic);
    if (a.useGravity != b.useGravity) scene_.setUseGravity(b.id_, a.useGravity = b.useGravity);
    if (a.drag != b.drag) scene_.setDrag(b.id_, a.drag = b.drag);
    if (a.angularDrag != b.angularDrag) scene_.setAngularDrag(b.id_, a.angularDrag = b.angularDrag);
    if (t.changeCount() != b.seenChange_) {
        scene_.setBodyPose(b.id_, t.position(), t.rotation());
        b.seenChange_ = t.changeCount();
    }
}

void PhysicsWorld::syncCollider(Collider& c, unsigned what) {
    Transform& t = c.transform();
    Rigidbody* rb = owningBody(c, this);
    BodyId body = rb ? rb->id_ : kNoBody;
    Vec3 scale = t.lossyScale();
    bool reshape = body != c.body_ || c.isTrigger_ != c.appliedTrigger_ || !near(scale, c.applied_.scale) ||
                   ((what & kShapeDirty) && c.shapeDiffers(c.applied_));
    if (!c.id_ && !c.refused_) reshape = true;
    if (c.refused_ && !reshape) return; // a refused mesh waits for a new one
    Vec3 pos;
    Quat rot;
    if (rb) {
        poseInBody(t, rb->transform(), c.center_, pos, rot);
    } else {
        pos = t.transformPoint(c.center_);
        rot = t.rotation();
    }
    if (!reshape) {
        if (near(pos, c.appliedPosition_) && near(rot, c.appliedRotation_)) return;
        scene_.setColliderPose(c.id_, pos, rot);
        c.appliedPosition_ = pos;
        c.appliedRotation_ = rot;
        if (body == kNoBody && !c.isTrigger_) ++staticRevision_;
        return;
    }
    dropFromSimulation(c);
    ColliderDesc d;
    d.body = body;
    d.shape = c.shape();
    d.shape.scale = scale;
    d.position = pos;
    d.rotation = rot;
    d.trigger = c.isTrigger_;
    if (d.shape.kind == ShapeDesc::Kind::Mesh) {
        for (std::uint32_t i : d.shape.indices)
            if (i >= d.shape.vertices.size()) {
                world_.log().error("MeshCollider on " + c.gameObject().path() + ": triangle index " +
                                   std::to_string(static_cast<int>(i)) + " is outside its " +
                                   std::to_string(d.shape.vertices.size()) + " vertices; collider ignored");
                c.applied_ = c.shape();
                c.applied_.scale = scale;
                c.appliedTrigger_ = c.isTrigger_;
                c.body_ = body;
                c.refused_ = true;
                return;
            }
    }
    c.id_ = scene_.addCollider(d);
    c.refused_ = false;
    c.body_ = body;
    c.rigidbody_ = rb ? rb->ref<Rigidbody>() : Ref<Rigidbody>();
    c.applied_ = std::move(d.shape);
    c.appliedTrigger_ = c.isTrigger_;
    c.appliedPosition_ = pos;
    c.appliedRotation_ = rot;
    byId_[c.id_] = &c;
    if (body == kNoBody && !c.isTrigger_) ++staticRevision_;
}

void PhysicsWorld::syncDirtyColliders() {
    if (dirty_.empty()) return;
    // In the order the colliders registered, as a visit of them all would go: the same changes give
    // the same ids and the same simulation whatever order they were made in.
    std::stable_sort(dirty_.begin(), dirty_.end(), [](const Collider* a, const Collider* b) {
        if (!a || !b) return a && !b;
        return a->order_ < b->order_;
    });
    for (std::size_t i = 0; i < dirty_.size(); ++i)
        if (dirty_[i]) dirty_[i]->dirtySlot_ = i;
    // What the reports of this pass mark (a leave handler moving things) waits for the next one.
    std::size_t n = dirty_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Collider* c = dirty_[i];
        if (!c) continue;
        unsigned what = c->dirty_;
        c->dirty_ = 0;
        dirty_[i] = nullptr;
        ++lookedAt_;
        syncCollider(*c, what);
    }
    dirty_.erase(dirty_.begin(), dirty_.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < dirty_.size(); ++i)
        if (dirty_[i]) dirty_[i]->dirtySlot_ = i;
}

void PhysicsWorld::sync() {
    // Bodies first, so that colliders find their body's id. Every body, for edits of its fields.
    for (Rigidbody* b : dirtyBodies_)
        if (b) b->dirty_ = false;
    dirtyBodies_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        syncBody(*bodies_[i]);
    syncDirtyColliders();
}

void PhysicsWorld::syncPoses() {
    std::vector<Rigidbody*> moved;
    moved.swap(dirtyBodies_);
    for (Rigidbody* b : moved)
        if (b) {
            b->dirty_ = false;
            syncBody(*b);
        }
    syncDirtyColliders();
}

void PhysicsWorld::step() {
    lookedAt_ = 0;
    sync();
    scene_.step(Time::kFixedDeltaTime);
    ++steps_;
    for (Rigidbody* b : bodies_) {
        if (!b->id_ || b->applied_.kinematic) continue;
        // A body asleep since the last write stands where it was written.
        Vec3 p;
        Quat q;
        bool awake = scene_.bodyPose(b->id_, p, q);
        if (!awake && !b->wroteAwake_) continue;
        b->wroteAwake_ = awake;
        Transform& t = b->transform();
        writingBack_ = b;
        t.setPositionAndRotation(p, q);
        writingBack_ = nullptr;
        b->seenChange_ = t.changeCount();
    }
}

void PhysicsWorld::dispatchContacts() {
    struct Pending {
        Ref<Collider> a, b;
        ColliderId ida, idb;
        bool entered;
    };
    std::vector<Pending> batch;
    for (const TriggerEvent& e : scene_.triggerEvents()) {
        Collider* a = collider(e.a);
        Collider* b = collider(e.b);
        if (!a || !b) continue;
        batch.push_back({a->ref<Collider>(), b->ref<Collider>(), e.a, e.b, e.entered});
        if (e.entered) pendingEnters_[{e.a, e.b}] = 0;
    }
    for (const Pending& p : batch) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!p.entered) {
            if (a && b) {
                deliver(*a, *b, false);
                if ((a = p.a.get()) && (b = p.b.get())) deliver(*b, *a, false);
            }
            continue;
        }
        auto key = std::make_pair(p.ida, p.idb);
        auto it = pendingEnters_.find(key);
        if (it == pendingEnters_.end()) continue; // a handler ended it before its turn
        if (!a || !b || a->id_ != p.ida || b->id_ != p.idb) {
            pendingEnters_.erase(it);
            continue;
        }
        it->second = 1; // the first side hears it now
        deliver(*a, *b, true);
        it = pendingEnters_.find(key);
        if (it == pendingEnters_.end()) continue; // ended inside the first side's handler
        pendingEnters_.erase(it);
        if ((a = p.a.get()) && (b = p.b.get())) deliver(*b, *a, true);
    }
    pendingEnters_.clear();
}

void PhysicsWorld::reportLeaves(Collider& c, const std::vector<ColliderId>& others) {
    for (ColliderId o : others) {
        Collider* other = collider(o);
        auto key = std::make_pair(std::min(c.id_, o), std::max(c.id_, o));
        auto it = pendingEnters_.find(key);
        if (it != pendingEnters_.end()) {
            // The contact ended while its enter was being reported: only a side that heard the enter
            // hears the leave.
            bool firstHeard = it->second == 1;
            pendingEnters_.erase(it);
            if (!firstHeard || !other) continue;
            Collider& first = key.first == c.id_ ? c : *other;
            Collider& second = key.first == c.id_ ? *other : c;
            deliver(first, second, false);
            continue;
        }
        if (!other) continue;
        deliver(c, *other, false);
        deliver(*other, c, false);
    }
}

void PhysicsWorld::deliver(Collider& self, Collider& other, bool entered) {
    // Listeners: the collider's object, then its body's object when that is another one.
    std::vector<Ref<Component>> listeners;
    for (const auto& comp : self.gameObject().components())
        listeners.push_back(comp->ref<Component>());
    Rigidbody* rb = self.rigidbody_.get();
    if (rb && &rb->gameObject() != &self.gameObject())
        for (const auto& comp : rb->gameObject().components())
            listeners.push_back(comp->ref<Component>());
    Ref<Collider> otherRef = other.ref<Collider>();
    for (const Ref<Component>& l : listeners) {
        Component* comp = l.get();
        Collider* o = otherRef.get();
        if (!comp || !o || !canHear(*comp)) continue;
        try {
            if (entered)
                comp->onTriggerEnter(*o);
            else
                comp->onTriggerExit(*o);
        } catch (const std::exception& e) {
            world_.log().error(std::string(entered ? "onTriggerEnter" : "onTriggerExit") + " on " +
                               comp->gameObject().path() + " failed: " + e.what());
        }
    }
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           bool hitTriggers) {
    syncPoses();
    if (!std::isfinite(maxDistance)) maxDistance = 1e6f;
    auto h = scene_.raycast(origin, direction, maxDistance, hitTriggers);
    if (!h) return false;
    Collider* c = collider(h->collider);
    if (!c) return false;
    hit.collider = c->ref<Collider>();
    hit.rigidbody = c->rigidbody_;
    hit.point = h->point;
    hit.normal = h->normal;
    hit.distance = h->distance;
    return true;
}

bool PhysicsWorld::raycastStatic(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
    syncPoses();
    if (!std::isfinite(maxDistance)) maxDistance = 1e6f;
    const float length = glm::length(direction);
    if (!(length > 0.0f)) return false;
    direction /= length;
    // Bodies and trigger zones in the way are stepped through, a few at most.
    float travelled = 0.0f;
    for (int i = 0; i < 16 && travelled < maxDistance; ++i) {
        auto h = scene_.raycast(origin + direction * travelled, direction, maxDistance - travelled, true);
        if (!h) return false;
        Collider* c = collider(h->collider);
        if (c && c->body_ == kNoBody && (!c->isTrigger() || c->blocksSight)) {
            hit.collider = c->ref<Collider>();
            hit.rigidbody = {};
            hit.point = h->point;
            hit.normal = h->normal;
            hit.distance = travelled + h->distance;
            return true;
        }
        travelled += h->distance + 0.01f;
    }
    return false;
}

std::vector<Collider*> PhysicsWorld::staticSolids() {
    sync();
    std::vector<Collider*> out;
    for (Collider* c : colliders_)
        if (c->id_ && c->body_ == kNoBody && !c->appliedTrigger_) out.push_back(c);
    return out;
}

} // namespace gw
