// What the physics sync looks at: only colliders that moved or changed, and tumbling bodies are
// simulated as Bullet alone simulates them (never rebuilt, asleep when Bullet would let them sleep).
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "bench/physics/BenchLevel.h"
#include "bench/physics/RawBulletScene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace gw {
namespace {

constexpr float kStep = Time::kFixedDeltaTime;

// The level's crates and balls are its first bodies, in order.
std::vector<ColliderId> bodyColliderIds(World& world, int bodies) {
    std::vector<ColliderId> ids;
    for (const auto& o : world.scene().roots())
        if (o->gameObject().name() == "Body")
            ids.push_back(o->gameObject().getComponent<Collider>()->colliderId());
    EXPECT_EQ(static_cast<int>(ids.size()), bodies);
    return ids;
}

int sleeping(World& world, int bodies) {
    PhysicsScene& scene = PhysicsWorld::of(world).scene();
    int n = 0;
    for (int i = 1; i <= bodies; ++i)
        n += scene.bulletBody(BodyId(std::uint32_t(i)))->getActivationState() == ISLAND_SLEEPING;
    return n;
}

class TumblingBodies : public ::testing::TestWithParam<int> {};

// Stacks knocked over by pushed crates and balls, cars circling through them: every body tumbles or
// rolls for a while. None is ever taken out and put back (its collider keeps its id), and as many
// fall asleep as on Bullet alone, at every moment.
TEST_P(TumblingBodies, AreNeverRebuiltAndSleepAsOnBulletAlone) {
    const int bodies = GetParam();
    BenchLevel level = BenchLevel::busy(bodies);
    World world;
    level.build(world);
    // Bullet alone with the bounds policy the engine uses, so that both find pairs in the same order.
    RawBulletScene raw(level, RawBulletScene::Bounds::AwakeOnly);
    world.step(kStep);
    raw.step(kStep);
    std::vector<ColliderId> first = bodyColliderIds(world, bodies);
    int asleepSomewhere = 0;
    for (int i = 1; i <= 600; ++i) {
        world.step(kStep);
        raw.step(kStep);
        if (i % 100 == 0) {
            EXPECT_EQ(sleeping(world, bodies), raw.sleepingBodies()) << "after " << i << " steps";
            asleepSomewhere = std::max(asleepSomewhere, raw.sleepingBodies());
        }
    }
    EXPECT_EQ(bodyColliderIds(world, bodies), first);
    EXPECT_GT(asleepSomewhere, bodies / 3) << "the level settles; the comparison is about sleeping bodies";
    PhysicsScene& scene = PhysicsWorld::of(world).scene();
    for (int i = 0; i < bodies; ++i)
        EXPECT_EQ(scene.bodyPosition(BodyId(std::uint32_t(i + 1))), raw.bodyPosition(i)) << "body " << i;
}
INSTANTIATE_TEST_SUITE_P(Levels, TumblingBodies, ::testing::Values(60, 240));

struct SyncFixture : ::testing::Test {
    World world;
    PhysicsWorld& physics = PhysicsWorld::of(world);
    GameObject& box(const char* name, Vec3 at, Vec3 size, Transform* parent = nullptr) {
        GameObject& o = world.scene().createObject(name);
        if (parent) o.transform().setParent(parent);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
};

TEST_F(SyncFixture, QuietStepsLookAtNothingAndAMoveLooksAtWhatMoved) {
    box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    GameObject& shed = box("Shed", {10, 1, 0}, {2, 2, 2});
    box("Door", {10, 1, 1.2f}, {1, 2, 0.2f}, &shed.transform());
    for (int i = 0; i < 200; ++i)
        box("Prop", {-40.0f + 0.4f * i, 0.5f, -20}, {0.3f, 1, 0.3f});
    GameObject& ball = world.scene().createObject("Ball");
    ball.transform().setPosition({0, 3, 0});
    ball.addComponent<Rigidbody>();
    ball.addComponent<SphereCollider>();
    world.step(kStep);
    EXPECT_EQ(physics.collidersLookedAt(), 204) << "everything is new";
    for (int i = 0; i < 5; ++i)
        world.step(kStep);
    EXPECT_EQ(physics.collidersLookedAt(), 0) << "a falling ball's own collider stays where it is on it";

    // Moving the shed moves its door; a ray cast sees both at once.
    shed.transform().setPosition({20, 1, 0});
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({20, 10, 1.2f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Door");
    EXPECT_EQ(physics.collidersLookedAt(), 2);
    world.step(kStep);
    EXPECT_EQ(physics.collidersLookedAt(), 0) << "already brought in line by the ray cast";

    // A reshaped prop is looked at, and only it.
    GameObject* prop = world.scene().roots()[3] ? &world.scene().roots()[3]->gameObject() : nullptr;
    ASSERT_TRUE(prop && prop->name() == "Prop");
    prop->getComponent<BoxCollider>()->setSize({0.3f, 6, 0.3f});
    world.step(kStep);
    EXPECT_EQ(physics.collidersLookedAt(), 1);
    Vec3 top = prop->transform().position() + Vec3(0, 10, 0);
    ASSERT_TRUE(physics.raycast(top, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-2f);
}

// Data (prefabs, animation tracks, event lists) sets collider fields through their setters.
struct NoReferences : DataContext {
    explicit NoReferences(const TypeRegistry& t) : registry(t) {}
    const TypeRegistry& registry;
    void error(const std::string& expected) override { ADD_FAILURE() << expected; }
    void push(const std::string&) override {}
    void pop() override {}
    GameObject* resolveObject(const std::string&) override { return nullptr; }
    PrefabRef resolvePrefab(const std::string&) override { return {}; }
    const TypeRegistry& types() const override { return registry; }
};

TEST_F(SyncFixture, ColliderEditsThroughDataReachTheSimulation) {
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    world.step(kStep);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}, hit));
    TypeRegistry registry;
    registerPhysicsTypes(registry);
    const TypeInfo* type = registry.find("BoxCollider");
    ASSERT_NE(type, nullptr);
    NoReferences ctx(registry);
    int set = 0;
    for (const FieldInfo& f : type->fields)
        if (f.name == "isTrigger") {
            f.read(static_cast<void*>(zone.getComponent<BoxCollider>()), nlohmann::json(true), ctx);
            ++set;
        }
    ASSERT_EQ(set, 1);
    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, hit)) << "a trigger is skipped";
    EXPECT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}, hit, 100.0f, true));
}

} // namespace
} // namespace gw
