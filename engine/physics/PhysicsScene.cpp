/*
 * Drives a Bullet dynamics world through numeric handles: calls look up a body or collider by id,
 * change its stored description, and push the result into the Bullet objects the scene owns. Solid
 * colliders on a body are folded into that body's shape by rebuildBody, while static solids and
 * triggers get Bullet objects of their own. New bodies wait in pending_ until enterWorld adds
 * them, which step, raycast and bulletWorld do first. After simulating, step compares the touching
 * trigger pairs with contacts_ from the step before to produce enter and leave events. Owner
 * records, hung on Bullet's user pointers, lead from Bullet's results back to ids.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <btBulletDynamicsCommon.h>

namespace gw {

namespace {

// Collision groups. Static solids never meet static triggers or kinematic bodies: nothing there
// needs a response and such a pair is never reported.
constexpr int kStatic = 1 << 0;
constexpr int kDynamic = 1 << 1;
constexpr int kKinematic = 1 << 2;
constexpr int kStaticTrigger = 1 << 3;
constexpr int kBodyTrigger = 1 << 4;
constexpr int kAll = kStatic | kDynamic | kKinematic | kStaticTrigger | kBodyTrigger;

// The masks are symmetric: if one group lists another, the other lists it back. OwnerFilter
// demands agreement from both sides, so adding a group to one mask alone has no effect.
int maskFor(int group) {
    switch (group) {
    case kStatic:
        return kDynamic | kBodyTrigger;
    case kDynamic:
        return kAll;
    case kKinematic:
        return kDynamic | kStaticTrigger | kBodyTrigger;
    case kStaticTrigger:
        return kDynamic | kKinematic | kBodyTrigger;
    default:
        return kAll;
    }
}

btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 toGw(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat toGw(const btQuaternion& q) {
    // Quat takes w first, while btQuaternion takes it last, so the components must be reordered in
    // both directions.
    return Quat(q.w(), q.x(), q.y(), q.z());
}
// The rotation is normalised here, so a slightly drifted quaternion still yields a pure rotation
// for Bullet.
btTransform toBt(Vec3 p, Quat q) {
    return btTransform(toBt(glm::normalize(q)), toBt(p));
}

// Scale is baked into the shape's dimensions, because the poses handed to Bullet carry only
// position and rotation. A null result means a concave triangle mesh, which can only happen when
// forceConvex is false.
std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& s, bool forceConvex) {
    // A mirroring (negative) scale must not give negative sizes. Mesh vertices further down use
    // the signed scale instead, so they really are mirrored.
    Vec3 sc = glm::abs(s.scale);
    switch (s.kind) {
    case ShapeDesc::Kind::Box: {
        // The lower limit keeps a flat or zero-sized box from collapsing to nothing.
        Vec3 h = glm::max(glm::abs(s.halfExtents) * sc, Vec3(1e-4f));
        return std::make_unique<btBoxShape>(toBt(h));
    }
    case ShapeDesc::Kind::Sphere: {
        // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 at scale (1, 2,
        // 1) gives radius 1.
        float r = std::max(std::abs(s.radius) * std::max({sc.x, sc.y, sc.z}), 1e-4f);
        return std::make_unique<btSphereShape>(r);
    }
    case ShapeDesc::Kind::Capsule: {
        int axis = std::clamp(s.direction, 0, 2);
        float along = sc[axis];
        // The modulo picks the two axes other than the capsule's own; for axis 2 they are 0 and 1.
        float across = std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
        float r = std::max(std::abs(s.radius) * across, 1e-4f);
        // Bullet's capsule height leaves out the round caps, while the description's includes
        // them. With axis 1, radius 0.5, height 2 and scale (1, 2, 3), r is 0.5 * 3 = 1.5 and h is
        // 2 * 2 - 3 = 1. When the caps alone exceed the height, h becomes 0 and the shape is a
        // sphere of radius r.
        float h = std::max(std::abs(s.height) * along - 2.0f * r, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    case ShapeDesc::Kind::Mesh:
        break;
    }
    // An empty mesh still gets a real, tiny shape, so callers don't mistake it for a triangle mesh
    // to build.
    if (s.vertices.empty()) return std::make_unique<btBoxShape>(btVector3(1e-4f, 1e-4f, 1e-4f));
    // Fewer than three indices cannot form a triangle, so such a mesh falls back to the hull of
    // its points.
    if (s.convex || forceConvex || s.indices.size() < 3) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3& v : s.vertices)
            hull->addPoint(toBt(v * s.scale), false);
        // The points were added without updating the bounds each time; this one call does it for
        // all of them and must follow the loop.
        hull->recalcLocalAabb();
        return hull;
    }
    return nullptr; // triangle meshes are built by the caller, which must own the vertex data
}

} // namespace

// The world keeps pointers to the other members, so it is declared last: built after them and
// destroyed before them.
struct PhysicsScene::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

namespace {
// Every Bullet object carries one of these as its user pointer.
struct Owner {
    BodyId body = kNoBody;             // the body this object stands for or follows
    ColliderId collider;               // a static solid or a trigger: the one collider it is
    std::vector<ColliderId>* children; // a body: its solid colliders by compound child index
    // Read by step to pick out the contacts that become events, and by raycast to skip triggers.
    bool trigger = false;
};
} // namespace

struct PhysicsScene::Body {
    BodyId id;
    BodyDesc desc;
    // Used when the body has several solid colliders, or one away from its origin; a single one at
    // the origin is the body's shape itself, as a Bullet user would give it (a compound of one child
    // costs Bullet a child algorithm per pair and approximates the inertia by its bounding box).
    std::unique_ptr<btCompoundShape> shape;
    // Refers to its shape by raw pointer, either the compound above or the shape of the sole
    // collider, so rebuildBody must switch it over before that collider is destroyed.
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderId> solids;   // the shape's children, in order (the shape itself when one)
    bool inWorld = false;             // false until the pending bodies enter Bullet's world
    std::vector<ColliderId> triggers; // separate objects that follow the body
    Owner owner;
    // Set by refreshFilter even while the body is pending, so enterWorld can add it under the
    // right group.
    int group = kDynamic;
};

struct PhysicsScene::Collider {
    ColliderId id;
    ColliderDesc desc;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles; // owned vertex data of a static triangle mesh
    std::unique_ptr<btCollisionShape> offsetShape;
    // Null for a solid on a body, which exists only as part of the body's shape.
    std::unique_ptr<btCollisionObject> object; // static solids (a btRigidBody of mass 0) and triggers
    Owner owner;
};

namespace {
// Broadphase filter: the collision groups, and never a body against its own triggers.
struct OwnerFilter : btOverlapFilterCallback {
    // Installing this callback replaces Bullet's own group and mask test, so that test has to be
    // repeated here. Static colliders have kNoBody as their body and are therefore not taken for
    // parts of one another.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask)) return false;
        if (!(b->m_collisionFilterGroup & a->m_collisionFilterMask)) return false;
        auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        auto* ua = oa ? static_cast<const Owner*>(oa->getUserPointer()) : nullptr;
        auto* ub = ob ? static_cast<const Owner*>(ob->getUserPointer()) : nullptr;
        if (ua && ub && ua->body != kNoBody && ua->body == ub->body) return false;
        return true;
    }
};
// Holds no state, so one instance can serve all scenes; Bullet keeps only its address.
OwnerFilter ownerFilter;
} // namespace

PhysicsScene::PhysicsScene() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    // Only objects that are awake get their bounds recomputed each step: static colliders have theirs
    // updated when they are moved (setColliderPose), sleeping bodies do not move. Bullet's default
    // recomputes every object's bounds every step, which on a level of thousands of props at rest is
    // most of a step's cost.
    impl_->world.setForceUpdateAllAabbs(false);
    impl_->world.getPairCache()->setOverlapFilterCallback(&ownerFilter);
    // Same order of constraint solving on every run.
    impl_->world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
}

// Bullet's world holds raw pointers, so objects leave it before their owners are destroyed. A
// missing broadphase handle marks a trigger whose body is still pending and which was therefore
// not added.
PhysicsScene::~PhysicsScene() {
    for (auto& [id, c] : colliders_)
        if (c->object && c->object->getBroadphaseHandle())
            impl_->world.removeCollisionObject(c->object.get());
    for (auto& [id, b] : bodies_)
        if (b->inWorld) impl_->world.removeRigidBody(b->rigid.get());
}

// Bullet hands the new gravity to bodies in its world, so those that opted out are set back to
// zero. Dynamic bodies still pending pick up the world's value when enterWorld adds them.
void PhysicsScene::setGravity(Vec3 g) {
    impl_->world.setGravity(toBt(g));
    for (auto& [id, b] : bodies_)
        if (!b->desc.useGravity) b->rigid->setGravity(btVector3(0, 0, 0));
}

Vec3 PhysicsScene::gravity() const {
    return toGw(impl_->world.getGravity());
}

// The Bullet body starts with mass 0 and an empty compound; rebuildBody then applies the real
// mass, flags, damping and group from the description. The body is registered in both bodies_ and
// byId_ before that.
BodyId PhysicsScene::addBody(const BodyDesc& desc) {
    auto b = std::make_unique<Body>();
    b->id = BodyId(nextBody_++);
    b->desc = desc;
    b->shape = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b->shape.get());
    info.m_startWorldTransform = toBt(desc.position, desc.rotation);
    b->rigid = std::make_unique<btRigidBody>(info);
    b->owner.body = b->id;
    b->owner.children = &b->solids;
    b->rigid->setUserPointer(&b->owner);
    Body& ref = *b;
    // Ids start above 0 and index byId_ at id - 1, so body 5 sits in slot 4. The raw pointer stays
    // valid when bodies_ rearranges itself, since the Body lives on the heap.
    if (byId_.size() < ref.id.value()) byId_.resize(ref.id.value(), nullptr);
    byId_[ref.id.value() - 1] = &ref;
    bodies_[b->id] = std::move(b);
    // The body enters Bullet's world with the colliders it has by the next step or query (enterWorld),
    // once, as a Bullet user adds a body once it is made, instead of again with each collider.
    pending_.push_back(ref.id);
    rebuildBody(ref);
    return ref.id;
}

// Can be called at any time and as often as needed: an id already in the world, or whose body is
// gone, is skipped.
void PhysicsScene::enterWorld() {
    if (pending_.empty()) return;
    std::vector<BodyId> pending;
    // Taking the list first leaves pending_ empty for bodies added later.
    pending.swap(pending_);
    for (BodyId id : pending) {
        Body* b = find(id);
        if (!b || b->inWorld) continue;
        b->inWorld = true;
        impl_->world.addRigidBody(b->rigid.get(), b->group, maskFor(b->group));
        if (!b->desc.useGravity) b->rigid->setGravity(btVector3(0, 0, 0));
        // Triggers added while the body was pending were held back by addCollider and enter here
        // along with it.
        for (ColliderId cid : b->triggers) {
            Collider& c = *colliders_.at(cid);
            impl_->world.addCollisionObject(c.object.get(), kBodyTrigger, maskFor(kBodyTrigger));
        }
    }
}

// Returns the trigger contacts that end with the body, as pairs of its own collider and the other
// one. They are gone from contacts_, so the next step reports no leave event for them; the caller
// has to act on this list.
std::vector<std::pair<ColliderId, ColliderId>> PhysicsScene::removeBody(BodyId id) {
    std::vector<std::pair<ColliderId, ColliderId>> ended;
    auto it = bodies_.find(id);
    if (it == bodies_.end()) return ended;
    // A copy, because removeCollider erases from the body's own lists while this loop runs.
    std::vector<ColliderId> mine = it->second->solids;
    mine.insert(mine.end(), it->second->triggers.begin(), it->second->triggers.end());
    for (ColliderId c : mine)
        for (ColliderId other : removeCollider(c))
            ended.emplace_back(c, other);
    // Bullet must let go of the body before erasing it from bodies_ destroys it, and the byId_
    // slot is cleared first for the same reason.
    if (it->second->inWorld) impl_->world.removeRigidBody(it->second->rigid.get());
    pending_.erase(std::remove(pending_.begin(), pending_.end(), id), pending_.end());
    byId_[id.value() - 1] = nullptr;
    bodies_.erase(it);
    return ended;
}

bool PhysicsScene::hasBody(BodyId id) const {
    return bodies_.count(id) != 0;
}

// Bullet fixes an object's group and mask when it is added, so changing them takes a removal and a
// new addition. For a pending body, recording the group is enough.
void PhysicsScene::refreshFilter(Body& b) {
    int group = b.desc.kinematic ? kKinematic : kDynamic;
    b.group = group;
    if (!b.inWorld) return;
    impl_->world.removeRigidBody(b.rigid.get());
    impl_->world.addRigidBody(b.rigid.get(), group, maskFor(group));
}

void PhysicsScene::applyDamping(Body& b) {
    // Bullet scales velocity by (1 - damping)^dt; match the per-step factor 1 - drag * dt.
    auto toBullet = [this](float drag) {
        // A drag of 0.5 at a step of 0.02 keeps 0.99 of the velocity per step. The damping is then
        // 1 - 0.99^50, about 0.395, and Bullet's (1 - 0.395)^0.02 gives 0.99 again. A drag so high
        // that drag * dt reaches 1 clamps to 0 and stops the body within a step. The division
        // relies on lastDt_ being above zero; step returns before storing any other value.
        float perStep = std::clamp(1.0f - std::max(drag, 0.0f) * lastDt_, 0.0f, 1.0f);
        return 1.0f - std::pow(perStep, 1.0f / lastDt_);
    };
    b.rigid->setDamping(toBullet(b.desc.drag), toBullet(b.desc.angularDrag));
}

// Brings the Bullet body in line with its description and its list of solids. Changes of solids,
// mass, gravity use or kinematic state all pass through here, since shape, inertia, flags and
// group depend on one another. Child i of the compound must be solids[i], because colliderFor
// turns a child index back into an id that way.
void PhysicsScene::rebuildBody(Body& b) {
    // Taking children from the end avoids moving others into the freed slot.
    while (b.shape->getNumChildShapes() > 0)
        b.shape->removeChildShapeByIndex(b.shape->getNumChildShapes() - 1);
    btCollisionShape* own = nullptr;
    // A sole collider at the origin is used directly and the compound stays empty. Any offset or
    // turn needs the compound, as only a child shape carries a local pose.
    if (b.solids.size() == 1) {
        const Collider& c = *colliders_.at(b.solids.front());
        if (c.desc.position == Vec3(0.0f) && c.desc.rotation == Quat(1, 0, 0, 0)) own = c.shape.get();
    }
    if (!own) {
        for (ColliderId cid : b.solids) {
            Collider& c = *colliders_.at(cid);
            b.shape->addChildShape(toBt(c.desc.position, c.desc.rotation), c.shape.get());
        }
        b.shape->recalculateLocalAabb();
        own = b.shape.get();
    }
    btRigidBody& r = *b.rigid;
    r.setCollisionShape(own);
    int flags = r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    // Kinematic bodies are moved from outside and have no mass to respond with. Deactivation is
    // disabled, so a move is noticed even after a long rest.
    if (b.desc.kinematic) {
        r.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        r.setMassProps(0.0f, btVector3(0, 0, 0));
        r.setActivationState(DISABLE_DEACTIVATION);
    } else {
        r.setCollisionFlags(flags);
        // Bullet takes mass 0 to mean static, so a dynamic body keeps at least a tiny mass.
        float mass = std::max(b.desc.mass, 1e-4f);
        // With no solids there is no shape to derive inertia from, so a tenth of the mass is used
        // on each axis: mass 2 gives 0.2. Zero inertia would make Bullet refuse to turn the body.
        btVector3 inertia(0, 0, 0);
        if (!b.solids.empty())
            own->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        // A nonzero mass also clears the static flag that Bullet sets for mass 0, left from
        // construction or from a kinematic phase.
        r.setMassProps(mass, inertia);
        r.updateInertiaTensor();
        // Bullet ignores an ordinary state change while deactivation is disabled, so a body that
        // was kinematic needs the forced one before it can ever sleep again.
        if (r.getActivationState() == DISABLE_DEACTIVATION) r.forceActivationState(ACTIVE_TAG);
        r.activate(true);
    }
    // The flag must be set before refreshFilter, because adding a body to the world reads it to
    // decide whether to apply the world's gravity.
    int rflags = r.getFlags();
    if (b.desc.useGravity)
        r.setFlags(rflags & ~BT_DISABLE_WORLD_GRAVITY);
    else
        r.setFlags(rflags | BT_DISABLE_WORLD_GRAVITY);
    applyDamping(b);
    refreshFilter(b); // re-adding also applies the world's gravity when it is wanted
    if (!b.desc.useGravity) r.setGravity(btVector3(0, 0, 0));
    // The shape changed: forget cached pairs so child indices are worked out afresh.
    if (r.getBroadphaseHandle())
        impl_->world.getPairCache()->cleanProxyFromPairs(r.getBroadphaseHandle(), &impl_->dispatcher);
}

// A trigger's stored pose is relative to its body: with the body at (10, 0, 0) turned 90 degrees
// about z, an offset of (0, 1, 0) lands at (9, 0, 0). Only transforms are written; broadphase
// bounds are refreshed by the step or, after a teleport, by setBodyPose.
void PhysicsScene::placeTriggers(Body& b) {
    btTransform t = b.rigid->getWorldTransform();
    for (ColliderId cid : b.triggers) {
        Collider& c = *colliders_.at(cid);
        c.object->setWorldTransform(t * toBt(c.desc.position, c.desc.rotation));
    }
}

// Ends in one of three ways: a solid on a body joins its shape, a trigger becomes a separate
// object without contact response, and a solid without a body becomes a static rigid body. The
// pose is local to the body if there is one, otherwise in world space. Both exceptions are thrown
// before anything is registered, so a failed call only uses up an id.
ColliderId PhysicsScene::addCollider(const ColliderDesc& desc) {
    auto c = std::make_unique<Collider>();
    c->id = ColliderId(nextCollider_++);
    c->desc = desc;
    Body* body = nullptr;
    if (desc.body != kNoBody) {
        auto it = bodies_.find(desc.body);
        if (it == bodies_.end()) throw std::invalid_argument("PhysicsScene::addCollider: unknown body");
        body = it->second.get();
    }
    // Meshes on bodies (which move) use their convex hull; static ones keep their triangles.
    bool solidOnBody = body && !desc.trigger;
    // Triggers are made convex too, with or without a body, so a null shape below always means a
    // static solid mesh.
    c->shape = makeShape(desc.shape, body != nullptr || desc.trigger);
    if (!c->shape) {
        // Uses 32-bit indices and three-component vertices.
        c->triangles = std::make_unique<btTriangleMesh>(true, false);
        const auto& v = desc.shape.vertices;
        const auto& ix = desc.shape.indices;
        // Leftover indices that do not fill a triangle are ignored: 7 indices give 2 triangles.
        // Each index is checked before its vertex is read.
        for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
            if (ix[i] >= v.size() || ix[i + 1] >= v.size() || ix[i + 2] >= v.size())
                throw std::invalid_argument("PhysicsScene::addCollider: mesh index out of range");
            c->triangles->addTriangle(toBt(v[ix[i]] * desc.shape.scale),
                                      toBt(v[ix[i + 1]] * desc.shape.scale),
                                      toBt(v[ix[i + 2]] * desc.shape.scale));
        }
        // The shape reads the triangles from the mesh object instead of copying them, which is why
        // the collider owns both.
        c->shape = std::make_unique<btBvhTriangleMeshShape>(c->triangles.get(), true);
    }
    c->owner.body = desc.body;
    c->owner.collider = c->id;
    c->owner.trigger = desc.trigger;
    c->owner.children = nullptr;

    // Moving the unique_ptr does not move the Collider, so this reference and the &ref.owner given
    // to Bullet stay valid.
    Collider& ref = *c;
    colliders_[c->id] = std::move(c);
    if (solidOnBody) {
        body->solids.push_back(ref.id);
        rebuildBody(*body);
        return ref.id;
    }
    if (desc.trigger) {
        ref.object = std::make_unique<btCollisionObject>();
        ref.object->setCollisionShape(ref.shape.get());
        ref.object->setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        ref.object->setUserPointer(&ref.owner);
        // Only active objects get fresh bounds in a step, so a trigger following a body must stay
        // awake.
        ref.object->forceActivationState(DISABLE_DEACTIVATION);
        int group = body ? kBodyTrigger : kStaticTrigger;
        if (body) {
            body->triggers.push_back(ref.id);
            ref.object->setWorldTransform(body->rigid->getWorldTransform() *
                                          toBt(desc.position, desc.rotation));
            if (!body->inWorld) return ref.id; // enters with its body
        } else {
            ref.object->setWorldTransform(toBt(desc.position, desc.rotation));
        }
        impl_->world.addCollisionObject(ref.object.get(), group, maskFor(group));
        return ref.id;
    }
    // A static solid: a rigid body of mass 0, which is what the raycast vehicle's wheels stand on.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, ref.shape.get());
    info.m_startWorldTransform = toBt(desc.position, desc.rotation);
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(&ref.owner);
    impl_->world.addRigidBody(rigid.get(), kStatic, maskFor(kStatic));
    ref.object = std::move(rigid);
    return ref.id;
}

// The id can be either half of an ordered pair, so the whole set is searched. Returns the other
// halves.
std::vector<ColliderId> PhysicsScene::dropContactsOf(ColliderId id) {
    std::vector<ColliderId> others;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->first == id || it->second == id) {
            others.push_back(it->first == id ? it->second : it->first);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    return others;
}

// Returns the colliders it was in trigger contact with; as those pairs are dropped here, step will
// not report their end. An unknown id gives an empty list.
std::vector<ColliderId> PhysicsScene::removeCollider(ColliderId id) {
    auto it = colliders_.find(id);
    if (it == colliders_.end()) return {};
    Collider& c = *it->second;
    std::vector<ColliderId> others = dropContactsOf(id);
    if (c.object && c.object->getBroadphaseHandle()) impl_->world.removeCollisionObject(c.object.get());
    Body* body = nullptr;
    if (c.desc.body != kNoBody) {
        auto bit = bodies_.find(c.desc.body);
        if (bit != bodies_.end()) body = bit->second.get();
    }
    std::unique_ptr<Collider> keep = std::move(it->second); // outlives the compound rebuild
    colliders_.erase(it);
    if (body) {
        auto& list = keep->desc.trigger ? body->triggers : body->solids;
        // The id must leave the list before rebuildBody, which looks up each listed solid in
        // colliders_ and would throw for the one just erased.
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
        if (!keep->desc.trigger) rebuildBody(*body);
    }
    return others;
}

bool PhysicsScene::hasCollider(ColliderId id) const {
    return colliders_.count(id) != 0;
}

// kNoBody stands both for a static collider and for an unknown id; hasCollider tells them apart.
BodyId PhysicsScene::bodyOf(ColliderId id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? kNoBody : it->second->desc.body;
}

bool PhysicsScene::isTrigger(ColliderId id) const {
    auto it = colliders_.find(id);
    return it != colliders_.end() && it->second->desc.trigger;
}

// Takes a pose local to the body for colliders on one, and a world pose for static ones. Moving a
// solid on a body rebuilds the body's shape and inertia, which costs far more than moving a
// trigger.
void PhysicsScene::setColliderPose(ColliderId id, Vec3 position, Quat rotation) {
    auto it = colliders_.find(id);
    if (it == colliders_.end()) return;
    Collider& c = *it->second;
    c.desc.position = position;
    c.desc.rotation = rotation;
    if (c.desc.body != kNoBody) {
        Body& b = *bodies_.at(c.desc.body);
        if (c.desc.trigger)
            placeTriggers(b);
        else
            rebuildBody(b);
        return;
    }
    c.object->setWorldTransform(toBt(position, rotation));
    if (auto* r = btRigidBody::upcast(c.object.get()))
        r->setInterpolationWorldTransform(toBt(position, rotation));
    // Steps leave the bounds of static solids alone, so without this the broadphase would still
    // find the collider at its old place.
    impl_->world.updateSingleAabb(c.object.get());
}

// The body's triggers move along at once, and the bounds are refreshed so that a raycast before
// the next step finds them at the new place.
void PhysicsScene::setBodyPose(BodyId id, Vec3 position, Quat rotation) {
    auto it = bodies_.find(id);
    if (it == bodies_.end()) return;
    Body& b = *it->second;
    btTransform t = toBt(position, rotation);
    b.rigid->setWorldTransform(t);
    if (!b.desc.kinematic) {
        // A teleport: no interpolation from the old place (a kinematic body derives its velocity
        // from the move instead).
        b.rigid->setInterpolationWorldTransform(t);
        b.rigid->activate(true);
    }
    placeTriggers(b);
    // A pending body has no broadphase entry to update yet.
    if (!b.inWorld) return;
    impl_->world.updateSingleAabb(b.rigid.get());
    for (ColliderId cid : b.triggers)
        impl_->world.updateSingleAabb(colliders_.at(cid)->object.get());
}

Vec3 PhysicsScene::bodyPosition(BodyId id) const {
    const Body* b = find(id);
    return b ? toGw(b->rigid->getWorldTransform().getOrigin()) : Vec3(0.0f);
}

Quat PhysicsScene::bodyRotation(BodyId id) const {
    const Body* b = find(id);
    return b ? toGw(b->rigid->getWorldTransform().getRotation()) : Quat(1, 0, 0, 0);
}

Vec3 PhysicsScene::velocity(BodyId id) const {
    const Body* b = find(id);
    return b ? toGw(b->rigid->getLinearVelocity()) : Vec3(0.0f);
}

// Kinematic bodies ignore this, as their velocity comes from their moves. Others are woken, since
// Bullet does not integrate a sleeping body.
void PhysicsScene::setVelocity(BodyId id, Vec3 v) {
    auto it = bodies_.find(id);
    if (it == bodies_.end() || it->second->desc.kinematic) return;
    it->second->rigid->setLinearVelocity(toBt(v));
    it->second->rigid->activate(true);
}

Vec3 PhysicsScene::angularVelocity(BodyId id) const {
    auto it = bodies_.find(id);
    return it == bodies_.end() ? Vec3(0.0f) : toGw(it->second->rigid->getAngularVelocity());
}

void PhysicsScene::setAngularVelocity(BodyId id, Vec3 w) {
    auto it = bodies_.find(id);
    if (it == bodies_.end() || it->second->desc.kinematic) return;
    it->second->rigid->setAngularVelocity(toBt(w));
    it->second->rigid->activate(true);
}

// Needs the full rebuild because the inertia is derived from the mass; the drag setters only have
// to recompute damping.
void PhysicsScene::setMass(BodyId id, float mass) {
    auto it = bodies_.find(id);
    if (it == bodies_.end()) return;
    it->second->desc.mass = mass;
    rebuildBody(*it->second);
}

void PhysicsScene::setKinematic(BodyId id, bool kinematic) {
    auto it = bodies_.find(id);
    if (it == bodies_.end() || it->second->desc.kinematic == kinematic) return;
    Body& b = *it->second;
    b.desc.kinematic = kinematic;
    if (kinematic) {
        // Stops dead, the way a level freezes a vehicle at its finish.
        b.rigid->setLinearVelocity(btVector3(0, 0, 0));
        b.rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Bullet derives a kinematic body's velocity from the difference to this transform, so an
    // outdated one would give it a false velocity in the first step.
    b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
    rebuildBody(b);
}

void PhysicsScene::setUseGravity(BodyId id, bool useGravity) {
    auto it = bodies_.find(id);
    if (it == bodies_.end() || it->second->desc.useGravity == useGravity) return;
    it->second->desc.useGravity = useGravity;
    rebuildBody(*it->second);
}

void PhysicsScene::setDrag(BodyId id, float drag) {
    auto it = bodies_.find(id);
    if (it == bodies_.end()) return;
    it->second->desc.drag = drag;
    applyDamping(*it->second);
}

void PhysicsScene::setAngularDrag(BodyId id, float angularDrag) {
    auto it = bodies_.find(id);
    if (it == bodies_.end()) return;
    it->second->desc.angularDrag = angularDrag;
    applyDamping(*it->second);
}

// The force is gathered until the next step applies it over its dt, so a lasting push must be
// added again for each step.
void PhysicsScene::addForce(BodyId id, Vec3 force) {
    auto it = bodies_.find(id);
    if (it == bodies_.end() || it->second->desc.kinematic) return;
    it->second->rigid->applyCentralForce(toBt(force));
    it->second->rigid->activate(true);
}

// Changes the velocity at once, by impulse / mass: an impulse of 10 on a mass of 2 adds 5,
// whatever dt is.
void PhysicsScene::addImpulse(BodyId id, Vec3 impulse) {
    auto it = bodies_.find(id);
    if (it == bodies_.end() || it->second->desc.kinematic) return;
    it->second->rigid->applyCentralImpulse(toBt(impulse));
    it->second->rigid->activate(true);
}

bool PhysicsScene::isKinematic(BodyId id) const {
    auto it = bodies_.find(id);
    return it != bodies_.end() && it->second->desc.kinematic;
}

bool PhysicsScene::isAwake(BodyId id) const {
    const Body* b = find(id);
    return b && b->rigid->isActive();
}

// False has two meanings: for an unknown id the outputs are left untouched, while for a sleeping
// body they are filled in. This lets a caller skip bodies at rest with one lookup.
bool PhysicsScene::bodyPose(BodyId id, Vec3& position, Quat& rotation) const {
    const Body* b = find(id);
    if (!b) return false;
    const btTransform& t = b->rigid->getWorldTransform();
    position = toGw(t.getOrigin());
    rotation = toGw(t.getRotation());
    return b->rigid->isActive();
}

// Maps a Bullet object, and the child hit within it, to a collider. Static solids and triggers
// carry their own id and ignore the index. A body looks the index up in its solids.
ColliderId PhysicsScene::colliderFor(const void* object, int childIndex) const {
    auto* o = static_cast<const btCollisionObject*>(object);
    if (!o) return {};
    auto* owner = static_cast<const Owner*>(o->getUserPointer());
    if (!owner) return {};
    if (owner->collider) return owner->collider;
    if (!owner->children || owner->children->empty()) return {};
    // Bullet gives no child index, such as -1, when the body uses its sole collider's shape
    // directly, so entry 0 is the right one.
    if (childIndex < 0 || childIndex >= static_cast<int>(owner->children->size())) childIndex = 0;
    return (*owner->children)[childIndex];
}

// Events last until the next call, which clears them even when dt is zero or negative. Such a call
// still lets pending bodies enter, but simulates nothing.
void PhysicsScene::step(float dt) {
    events_.clear();
    enterWorld();
    if (dt <= 0.0f) return;
    // The damping was computed for the previous step length and would slow bodies by the wrong
    // amount at another one.
    if (std::abs(dt - lastDt_) > 1e-6f) {
        lastDt_ = dt;
        for (auto& [id, b] : bodies_)
            applyDamping(*b);
    }
    // Triggers are placed before the step so that overlaps are tested where the bodies are now,
    // and again after it so that queries see them where the bodies ended up. Removed bodies leave
    // null slots.
    for (Body* b : byId_)
        if (b && !b->triggers.empty()) placeTriggers(*b);
    // With 0 substeps Bullet simulates exactly one step of dt, instead of dividing the time into
    // fixed steps of its own.
    impl_->world.stepSimulation(dt, 0);
    for (Body* b : byId_)
        if (b && !b->triggers.empty()) placeTriggers(*b);

    // Contacts as Bullet's narrow phase found them this step.
    std::set<std::pair<ColliderId, ColliderId>> now;
    int n = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        auto* o0 = static_cast<const Owner*>(m->getBody0()->getUserPointer());
        auto* o1 = static_cast<const Owner*>(m->getBody1()->getUserPointer());
        if (!o0 || !o1) continue;
        if (!o0->trigger && !o1->trigger) continue;
        if (o0->body == kNoBody && o1->body == kNoBody) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet keeps contact points for shapes that are near but still apart; a positive
            // distance is such a gap and does not count as touching.
            if (pt.getDistance() > 0.0f) continue;
            ColliderId a = colliderFor(m->getBody0(), pt.m_index0);
            ColliderId b = colliderFor(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            // Ordering the two ids makes (7, 3) and (3, 7) the same entry, and the set merges the
            // several points of one contact.
            now.insert(std::minmax(a, b));
        }
    }
    // If contacts_ holds (1, 2) and (1, 3) and now holds (1, 3) and (1, 4), then (1, 4) enters,
    // (1, 2) leaves and (1, 3) yields no event.
    for (const auto& pair : now)
        if (!contacts_.count(pair)) events_.push_back({pair.first, pair.second, true});
    for (const auto& pair : contacts_)
        if (!now.count(pair)) events_.push_back({pair.first, pair.second, false});
    std::sort(events_.begin(), events_.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
        if (x.entered != y.entered) return !x.entered; // leaves first, then enters
        return std::tie(x.a, x.b) < std::tie(y.a, y.b);
    });
    contacts_ = std::move(now);
}

// Finds the nearest hit within maxDistance, measured in world units whatever the length of
// direction. A zero direction or a distance of zero or less hits nothing. Objects without an Owner
// are passed over.
std::optional<RayHit> PhysicsScene::raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers,
                                            BodyId ignoreBody) const {
    float len = glm::length(direction);
    if (len <= 0.0f || maxDistance <= 0.0f) return std::nullopt;
    Vec3 dir = direction / len;
    btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& f, const btVector3& t, bool triggers, BodyId ignore)
            : ClosestRayResultCallback(f, t), hitTriggers(triggers), ignoreBody(ignore) {}
        bool hitTriggers;
        BodyId ignoreBody;
        int child = -1;
        // Replaces Bullet's group test, so a ray can meet any group and only the trigger and
        // ignored-body rules apply. Ignoring a body also ignores its triggers.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            auto* owner = o ? static_cast<const Owner*>(o->getUserPointer()) : nullptr;
            if (!owner) return false;
            if (owner->trigger && !hitTriggers) return false;
            if (ignoreBody != kNoBody && owner->body == ignoreBody) return false;
            return true;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // Bullet reports a hit only if it is no farther than the closest so far, so the last
            // child stored belongs to the final result. For a compound, this field holds the child
            // index.
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    } cb(from, to, hitTriggers, ignoreBody);
    // Bullet's ray test is const in spirit; its signature is not, and bodies made since the last
    // step are looked for too.
    auto& self = const_cast<PhysicsScene&>(*this);
    self.enterWorld();
    self.impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    RayHit hit;
    auto* owner = static_cast<const Owner*>(cb.m_collisionObject->getUserPointer());
    // On a static triangle mesh the stored index is a triangle, not a child, but there the owner
    // names its collider and the index is not used.
    hit.collider = owner->collider ? owner->collider : colliderFor(cb.m_collisionObject, cb.child);
    hit.point = toGw(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGw(cb.m_hitNormalWorld));
    // The fraction runs from 0 to 1 along the ray: 0.25 of a 20 unit ray is a distance of 5.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit;
}

// Pending bodies enter first, so the caller finds them in the world it receives.
btDiscreteDynamicsWorld& PhysicsScene::bulletWorld() {
    enterWorld();
    return impl_->world;
}

// The scene keeps ownership, and the pointer dies with removeBody. Unlike bulletWorld, this does
// not bring a pending body into the world.
btRigidBody* PhysicsScene::bulletBody(BodyId id) const {
    const Body* b = find(id);
    return b ? b->rigid.get() : nullptr;
}

} // namespace gw
