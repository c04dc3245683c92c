/*
 * Builds a level straight into a Bullet world and steps it without the engine's scene layer. The
 * constructor adds static boxes and trigger zones, then crates and balls, then cars, and later
 * code relies on that order. Each step drives the cars, places their sensors, advances Bullet
 * once, then copies out trigger contacts and poses. Wheel rays and the public ray cast share one
 * filter that looks through triggers. Shapes and objects are owned here, not by Bullet, so
 * teardown has to detach them first.
 */
#include "bench/physics/RawBulletScene.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/vehicle/VehicleController.h"

namespace gw {

namespace {

// The collision groups and masks the engine uses, so that Bullet meets the same pairs.
constexpr int kStatic = 1, kDynamic = 2, kKinematic = 4, kStaticTrigger = 8, kBodyTrigger = 16;
// The sum of the five groups: 1 + 2 + 4 + 8 + 16.
constexpr int kAll = 31;

btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
// Quat takes w first and btQuaternion takes it last, so the components are reordered here and
// again when poses are read back.
btTransform bt(Vec3 p, Quat q) {
    q = glm::normalize(q);
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), bt(p));
}

// Bullet scales velocity by (1 - damping)^dt: the damping that loses `drag * dt` a 0.02 s step.
float damping(float drag) {
    // With drag 0.05 a step keeps 1 - 0.001 = 0.999 of the speed; 0.999^50 is about 0.951, so the
    // damping is about 0.049, and Bullet's 0.951^0.02 gives 0.999 again.
    return 1.0f - std::pow(1.0f - drag * 0.02f, 1.0f / 0.02f);
}

// A car's sensor must not meet the car carrying it.
struct OwnCarFilter : btOverlapFilterCallback {
    // A filter callback replaces Bullet's own group and mask test, so both directions are checked
    // here. The null check matters: props and crates carry no user pointer, and two nulls would
    // otherwise count as the same car.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask)) return false;
        if (!(b->m_collisionFilterGroup & a->m_collisionFilterMask)) return false;
        auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        return !(oa->getUserPointer() && oa->getUserPointer() == ob->getUserPointer());
    }
};

// Keeps the closest hit, passing over triggers and `self`; a null `self` excludes nothing. Groups
// and masks play no part in it.
struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
    SolidRay(const btVector3& f, const btVector3& t, const btCollisionObject* self)
        : ClosestRayResultCallback(f, t), self(self) {}
    const btCollisionObject* self;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
};

// Casts the wheel rays of one car; `self` is its chassis, so that a wheel cannot find its own car
// as ground.
struct WheelRays : btVehicleRaycaster {
    WheelRays(btDiscreteDynamicsWorld& w, const btCollisionObject* self) : world(w), self(self) {}
    btDiscreteDynamicsWorld& world;
    const btCollisionObject* self;
    // Bullet only tests the returned pointer for null, so `this` stands for "hit something" and
    // null leaves the wheel in the air.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        // The ray is cast over its length along its unit direction, as the engine's wheels cast it.
        Vec3 a(from.x(), from.y(), from.z()), b(to.x(), to.y(), to.z());
        float length = glm::distance(a, b);
        if (length <= 0.0f) return nullptr;
        Vec3 dir = (b - a) / length;
        btVector3 end = bt(a + dir * length);
        SolidRay ray(from, end, self);
        world.rayTest(from, end, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        Vec3 n = glm::normalize(
            Vec3(ray.m_hitNormalWorld.x(), ray.m_hitNormalWorld.y(), ray.m_hitNormalWorld.z()));
        result.m_hitNormalInWorld = bt(n);
        // Evaluated left to right, to metres and back. Shortening it to the bare fraction could
        // change the last bit, and small differences grow over many steps.
        result.m_distFraction = ray.m_closestHitFraction * length / length; // rounded as the engine's is
        return this;
    }
};

} // namespace

// Member order matters: members are destroyed from the last to the first, so vehicles go before
// objects, objects before their shapes, and the world before the solver, broadphase and dispatcher
// it points to.
struct RawBulletScene::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    OwnCarFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;
    // The chassis and sensor are owned by `objects`. `rays` stands before `vehicle` so that it
    // outlives the vehicle using it.
    struct Car {
        btRigidBody* chassis = nullptr;
        btCollisionObject* sensor = nullptr;
        btTransform sensorOffset = btTransform::getIdentity();
        std::unique_ptr<WheelRays> rays;
        std::unique_ptr<btRaycastVehicle> vehicle;
        // Current steering angle in degrees, carried from step to step.
        float steer = 0.0f;
    };
    std::vector<Car> cars;
    VehicleController tuning; // the engine's default tuning, read from its fields

    btCollisionShape* keep(std::unique_ptr<btCollisionShape> s) {
        shapes.push_back(std::move(s));
        return shapes.back().get();
    }
    // Makes a dynamic body that collides with every group and hands its ownership to `objects`. It
    // does not enter `bodies`; the caller adds crates and balls there, but not chassis.
    btRigidBody* body(const btTransform& at, btCollisionShape* shape, float mass) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = at;
        info.m_angularDamping = damping(0.05f);
        auto rb = std::make_unique<btRigidBody>(info);
        auto* raw = rb.get();
        objects.push_back(std::move(rb));
        world.addRigidBody(raw, kDynamic, kAll);
        return raw;
    }
};

RawBulletScene::RawBulletScene(const BenchLevel& level, Bounds bounds) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.world.setGravity(btVector3(0, -9.81f, 0));
    // Set before anything is added, because the broadphase already looks for pairs while objects
    // are inserted.
    m.world.getPairCache()->setOverlapFilterCallback(&m.filter);
    m.world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    m.world.setForceUpdateAllAabbs(bounds == Bounds::EveryObject);
    for (const BenchLevel::Box& s : level.statics) {
        btCollisionShape* shape = m.keep(std::make_unique<btBoxShape>(bt(s.size * 0.5f)));
        if (s.trigger) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape);
            o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 btCollisionObject::CF_STATIC_OBJECT);
            // Bullet skips a pair when neither side is active; a trigger that stays active is
            // still tested against a sleeping body.
            o->forceActivationState(DISABLE_DEACTIVATION);
            o->setWorldTransform(bt(s.position, s.rotation));
            m.world.addCollisionObject(o.get(), kStaticTrigger, kDynamic | kKinematic | kBodyTrigger);
            m.objects.push_back(std::move(o));
            continue;
        }
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        info.m_startWorldTransform = bt(s.position, s.rotation);
        auto rb = std::make_unique<btRigidBody>(info);
        // Statics leave each other and the static triggers out of their mask, so resting props
        // form no pairs among themselves.
        m.world.addRigidBody(rb.get(), kStatic, kDynamic | kBodyTrigger);
        m.objects.push_back(std::move(rb));
    }
    for (const BenchLevel::Body& b : level.bodies) {
        btCollisionShape* shape = b.sphere
                                      ? m.keep(std::make_unique<btSphereShape>(0.5f))
                                      : m.keep(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        btRigidBody* rb = m.body(bt(b.position, Quat(1, 0, 0, 0)), shape, b.mass);
        rb->setLinearVelocity(bt(b.velocity));
        m.bodies.push_back(rb);
    }
    for (const BenchLevel::Car& car : level.cars) {
        Impl::Car k;
        // The chassis box stands 0.4 m above the body's origin, where the wheels are fixed.
        auto chassis = std::make_unique<btCompoundShape>(false);
        // The box spans 0 to 0.8 m above the origin, while the centre of mass stays at the origin,
        // low in the car.
        chassis->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0)),
                               m.keep(std::make_unique<btBoxShape>(btVector3(0.9f, 0.4f, 2.0f))));
        k.chassis = m.body(bt(car.position, car.rotation), m.keep(std::move(chassis)), 1200.0f);
        k.chassis->setUserPointer(k.chassis);
        auto sensor = std::make_unique<btCollisionObject>();
        sensor->setCollisionShape(m.keep(std::make_unique<btBoxShape>(btVector3(1, 1, 3))));
        sensor->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        sensor->forceActivationState(DISABLE_DEACTIVATION);
        sensor->setUserPointer(k.chassis);
        // The sensor reaches from z = 1 to z = 7, and the chassis ends at z = 2. They overlap,
        // which is why both carry the same user pointer for OwnCarFilter.
        k.sensorOffset = btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 4));
        sensor->setWorldTransform(k.chassis->getWorldTransform() * k.sensorOffset);
        m.world.addCollisionObject(sensor.get(), kBodyTrigger, kAll);
        k.sensor = sensor.get();
        m.objects.push_back(std::move(sensor));

        const VehicleController& v = m.tuning;
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = v.suspensionStiffness;
        tuning.m_suspensionDamping = v.suspensionDamping;
        tuning.m_suspensionCompression = v.suspensionCompression;
        tuning.m_frictionSlip = v.frictionSlip;
        tuning.m_maxSuspensionTravelCm = v.suspensionRestLength * 100.0f;
        // The limit for each wheel is four times the car's weight: 1200 * 9.81 * 4, about 47,000
        // N.
        tuning.m_maxSuspensionForce = 1200.0f * 9.81f * 4.0f;
        k.rays = std::make_unique<WheelRays>(m.world, k.chassis);
        // The vehicle is not registered with the world, so step() must update it itself.
        k.vehicle = std::make_unique<btRaycastVehicle>(tuning, k.chassis, k.rays.get());
        k.vehicle->setCoordinateSystem(0, 1, 2);
        // Adds rear then front on each side, so even indices are rear wheels and odd ones front
        // wheels; step() picks the powered and steered wheels by that parity.
        for (float x : {-0.85f, 0.85f})
            for (float z : {-1.4f, 1.4f}) {
                btWheelInfo& w =
                    k.vehicle->addWheel(btVector3(x, 0, z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                        v.suspensionRestLength, 0.4f, tuning, z > 0);
                w.m_rollInfluence = v.rollInfluence;
                w.m_wheelsDampingRelaxation = v.suspensionDamping;
                w.m_wheelsDampingCompression = v.suspensionCompression;
            }
        // The move leaves the heap objects where they are, so the vehicle's pointer to its rays
        // stays valid.
        m.cars.push_back(std::move(k));
    }
    poses_.resize(m.bodies.size() + m.cars.size());
}

// The world still points to these objects, and its own destructor would walk through them after
// they were freed.
RawBulletScene::~RawBulletScene() {
    Impl& m = *impl_;
    for (auto it = m.objects.rbegin(); it != m.objects.rend(); ++it)
        m.world.removeCollisionObject(it->get());
}

void RawBulletScene::step(float dt) {
    Impl& m = *impl_;
    const VehicleController& v = m.tuning;
    // Full throttle, steering right, as the engine's cars are driven: from the second step, as a
    // component's fixed updates start after its first frame.
    for (Impl::Car& car : m.cars) {
        if (steps_ == 0) break;
        float kmh = car.vehicle->getCurrentSpeedKmHour();
        float drive = kmh < v.topSpeed ? 1.0f : 0.0f;
        float target = v.maxSteerAngle, stepDeg = v.steerSpeed * dt;
        // Turns towards the target by at most stepDeg: at 50 degrees a second and a 0.02 s step, 1
        // degree each time.
        car.steer += std::clamp(target - car.steer, -stepDeg, stepDeg);
        for (int i = 0; i < car.vehicle->getNumWheels(); ++i) {
            bool powered = i % 2 == 0, steering = i % 2 == 1;
            // Torque over wheel radius gives force, shared by the two rear wheels.
            car.vehicle->applyEngineForce(powered ? drive * v.engineTorque / (0.4f * 2) : 0.0f, i);
            car.vehicle->setBrake(0.0f, i);
            car.vehicle->setSteeringValue(steering ? glm::radians(car.steer) : 0.0f, i);
        }
        // A sleeping chassis would not respond to the drive forces.
        car.chassis->activate(true);
        car.vehicle->updateVehicle(dt);
    }
    for (Impl::Car& car : m.cars)
        car.sensor->setWorldTransform(car.chassis->getWorldTransform() * car.sensorOffset);
    // Zero substeps makes Bullet advance by exactly dt, with no accumulated time or interpolation.
    m.world.stepSimulation(dt, 0);
    ++steps_;
    // Bullet does not carry the sensors along, so they are brought to the new chassis poses. The
    // contacts gathered below were found at the poses before the move.
    for (Impl::Car& car : m.cars)
        car.sensor->setWorldTransform(car.chassis->getWorldTransform() * car.sensorOffset);

    // Trigger contacts as the narrow phase found them.
    contacts_.clear();
    int n = m.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* pm = m.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = pm->getBody0();
        const btCollisionObject* b = pm->getBody1();
        bool trigger =
            (a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (!trigger) continue;
        // A manifold can hold points that are near but still apart; one point at zero distance or
        // less counts as touching, and the pair is recorded once.
        for (int p = 0; p < pm->getNumContacts(); ++p)
            if (pm->getContactPoint(p).getDistance() <= 0.0f) {
                // Ordering the two addresses makes a pair equal whichever way round Bullet reports
                // it.
                contacts_.emplace_back(std::min(a, b), std::max(a, b));
                break;
            }
    }
    std::sort(contacts_.begin(), contacts_.end());

    // Crates and balls come first, in level order, then the cars, matching the size set in the
    // constructor.
    std::size_t k = 0;
    for (btRigidBody* rb : m.bodies) {
        const btTransform& t = rb->getWorldTransform();
        btQuaternion q = t.getRotation();
        poses_[k++] = {Vec3(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()),
                       Quat(q.w(), q.x(), q.y(), q.z())};
    }
    for (Impl::Car& car : m.cars) {
        const btTransform& t = car.chassis->getWorldTransform();
        btQuaternion q = t.getRotation();
        poses_[k++] = {Vec3(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()),
                       Quat(q.w(), q.x(), q.y(), q.z())};
    }
}

// Returns the distance in metres, or -1 for a miss: a fraction of 0.25 over 100 m gives 25. The
// direction may have any length but zero.
float RawBulletScene::raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
    btVector3 from = bt(origin), to = bt(origin + glm::normalize(direction) * maxDistance);
    SolidRay ray(from, to, nullptr);
    impl_->world.rayTest(from, to, ray);
    return ray.hasHit() ? ray.m_closestHitFraction * maxDistance : -1.0f;
}

// Counts crates and balls only; the cars are not in `bodies`.
int RawBulletScene::sleepingBodies() const {
    int n = 0;
    for (const btRigidBody* rb : impl_->bodies)
        n += rb->getActivationState() == ISLAND_SLEEPING;
    return n;
}

} // namespace gw
