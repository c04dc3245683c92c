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
bool near(Quat a, Quat b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f;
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
    // The world may outlive this service only during its own teardown; the hooks go with it.
    for (Collider* c : colliders_)
        c->physics_ = nullptr;
    for (Rigidbody* b : bodies_)
        b->physics_ = nullptr;
}

PhysicsWorld& PhysicsWorld::of(World& world) {
    if (auto* p = world.service<PhysicsWorld>()) return *p;
    auto p = std::make_shared<PhysicsWorld>(world);
    PhysicsWorld& ref = *p;
    world.setService<PhysicsWorld>(p);
    ref.hooks_[0] = world.addHook(Phase::FixedStep, [&ref] { ref.step(); });
    ref.hooks_[1] = world.addHook(Phase::AfterFixedStep, [&ref] { ref.dispatchContacts(); });
    return ref;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
    c.physics_ = this;
}

void PhysicsWorld::removeCollider(Collider& c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it == colliders_.end()) return;
    colliders_.erase(it);
    dropFromSimulation(c);
}

void PhysicsWorld::dropFromSimulation(Collider& c) {
    if (!c.id_) return;
    ColliderId id = c.id_;
    if (c.body_ == kNoBody && !c.appliedTrigger_) ++staticRevision_;
    std::vector<ColliderId> others = scene_.removeCollider(id);
    byId_.erase(id);
    reportLeaves(c, others); // still under its id and with its body, so listeners are found
    c.id_ = 0;
    c.body_ = kNoBody;
    c.rigidbody_.reset();
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
    b.physics_ = this;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &b);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    if (!b.id_) return;
    BodyId id = b.id_;
    b.id_ = 0;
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
        c->id_ = 0;
        c->body_ = kNoBody;
        c->rigidbody_.reset();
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

void PhysicsWorld::syncCollider(Collider& c) {
    Transform& t = c.transform();
    Rigidbody* rb = owningBody(c, this);
    BodyId body = rb ? rb->id_ : kNoBody;
    Vec3 scale = t.lossyScale();
    bool reshape = body != c.body_ || c.isTrigger != c.appliedTrigger_ || !near(scale, c.applied_.scale) ||
                   c.shapeDiffers(c.applied_);
    if (!c.id_ && !c.refused_) reshape = true;
    if (c.refused_ && !reshape) return; // a refused mesh waits for a new one
    bool moved = reshape || t.changeCount() != c.seenChange_;
    if (!moved) return;
    Vec3 pos = t.transformPoint(c.center);
    Quat rot = t.rotation();
    if (rb) {
        Quat inv = glm::inverse(rb->transform().rotation());
        pos = inv * (pos - rb->transform().position());
        rot = inv * rot;
    }
    c.seenChange_ = t.changeCount();
    if (!reshape) {
        if (near(pos, c.appliedPosition_) && near(rot, c.appliedRotation_)) return;
        scene_.setColliderPose(c.id_, pos, rot);
        c.appliedPosition_ = pos;
        c.appliedRotation_ = rot;
        if (body == kNoBody && !c.isTrigger) ++staticRevision_;
        return;
    }
    dropFromSimulation(c);
    ColliderDesc d;
    d.body = body;
    d.shape = c.shape();
    d.shape.scale = scale;
    d.position = pos;
    d.rotation = rot;
    d.trigger = c.isTrigger;
    if (d.shape.kind == ShapeDesc::Kind::Mesh) {
        for (std::uint32_t i : d.shape.indices)
            if (i >= d.shape.vertices.size()) {
                world_.log().error("MeshCollider on " + c.gameObject().path() + ": triangle index " +
                                   std::to_string(static_cast<int>(i)) + " is outside its " +
                                   std::to_string(d.shape.vertices.size()) + " vertices; collider ignored");
                c.applied_ = c.shape();
                c.applied_.scale = scale;
                c.appliedTrigger_ = c.isTrigger;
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
    c.appliedTrigger_ = c.isTrigger;
    c.appliedPosition_ = pos;
    c.appliedRotation_ = rot;
    byId_[c.id_] = &c;
    if (body == kNoBody && !c.isTrigger) ++staticRevision_;
}

void PhysicsWorld::sync() {
    // Bodies first, so that colliders find their body's id.
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        syncBody(*bodies_[i]);
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        syncCollider(*colliders_[i]);
}

void PhysicsWorld::step() {
    sync();
    scene_.step(Time::kFixedDeltaTime);
    ++steps_;
    for (Rigidbody* b : bodies_) {
        if (!b->id_ || b->applied_.kinematic) continue;
        Transform& t = b->transform();
        t.setPositionAndRotation(scene_.bodyPosition(b->id_), scene_.bodyRotation(b->id_));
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
    sync();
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

std::vector<Collider*> PhysicsWorld::staticSolids() {
    sync();
    std::vector<Collider*> out;
    for (Collider* c : colliders_)
        if (c->id_ && c->body_ == kNoBody && !c->appliedTrigger_) out.push_back(c);
    return out;
}

} // namespace gw
