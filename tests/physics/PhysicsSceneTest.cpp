// The Bullet layer on its own: bodies, contacts between triggers and bodies, ray casts, determinism.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <type_traits>

#include "engine/physics/PhysicsScene.h"

namespace gw {
namespace {

// A body's id and a collider's id are both handed out from 1, so a mix-up would often run and
// quietly name the wrong thing: it must not compile.
static_assert(!std::is_convertible_v<BodyId, ColliderId> && !std::is_convertible_v<ColliderId, BodyId>);
// Being constructible also covers an explicit conversion, so even a deliberate ColliderId(bodyId)
// is refused, which the implicit check above would let through.
static_assert(!std::is_constructible_v<ColliderId, BodyId> && !std::is_constructible_v<BodyId, ColliderId>);
// Plain numbers don't turn into ids unasked, nor ids into numbers. Explicit construction is not
// tested here.
static_assert(!std::is_convertible_v<std::uint32_t, BodyId> && !std::is_convertible_v<BodyId, std::uint32_t>);
// The pointer to member carries the exact parameter type, so this fails as soon as the parameter
// accepts the other kind of id. Taking the address this way also needs the method to have a single
// overload.
static_assert(!std::is_invocable_v<decltype(&PhysicsScene::bodyOf), PhysicsScene&, BodyId>,
              "bodyOf takes a collider's id");
static_assert(!std::is_invocable_v<decltype(&PhysicsScene::velocity), PhysicsScene&, ColliderId>,
              "velocity takes a body's id");
// A default BodyId tests false, just like kNoBody. The static colliders below rely on this: they
// leave `body` unset and so belong to no body.
static_assert(std::is_same_v<decltype(ColliderDesc::body), BodyId> && !BodyId() && !kNoBody);

// 50 steps make one simulated second; the step counts below are chosen from that.
constexpr float kDt = 0.02f;

// Contacts and trigger events name a pair with the smaller id first. Sorting here lets a test look
// up a pair without caring which collider was added first.
std::pair<ColliderId, ColliderId> ordered(ColliderId a, ColliderId b) {
    return {std::min(a, b), std::max(a, b)};
}

// The box is given by half extents, so a half height of 0.5 centred at y = -0.5 puts the ground's
// top exactly at y = 0.
ColliderId addGround(PhysicsScene& s) {
    ColliderDesc g;
    g.shape = ShapeDesc::box({50, 0.5f, 50});
    g.position = {0, -0.5f, 0};
    return s.addCollider(g);
}

// Both ids are kept because poses and velocities are asked of the body, while contacts and ray
// hits name the collider.
struct Dropped {
    BodyId body;
    ColliderId collider;
};

// The body has to exist first, since the collider's description carries its id. The box is 1 unit
// on a side, so at rest on the ground its centre is at y = 0.5.
Dropped dropBox(PhysicsScene& s, Vec3 at, bool kinematic = false) {
    BodyDesc b;
    b.position = at;
    b.kinematic = kinematic;
    BodyId id = s.addBody(b);
    ColliderDesc c;
    c.body = id;
    c.shape = ShapeDesc::box({0.5f, 0.5f, 0.5f});
    return {id, s.addCollider(c)};
}

// No body is set, so the zone is static. `half` is measured from the centre: a half of 2 at z = 10
// covers z from 8 to 12.
ColliderId addZone(PhysicsScene& s, Vec3 at, Vec3 half) {
    ColliderDesc z;
    z.shape = ShapeDesc::box(half);
    z.position = at;
    z.trigger = true;
    return s.addCollider(z);
}

// Counts the enters or the leaves among the events the scene holds now, so it has to be called
// before another step changes them.
int countEvents(const PhysicsScene& s, bool entered) {
    int n = 0;
    for (const auto& e : s.triggerEvents())
        n += e.entered == entered;
    return n;
}

TEST(PhysicsScene, BoxFallsAndRestsOnGround) {
    PhysicsScene s;
    addGround(s);
    Dropped box = dropBox(s, {0, 5, 0});
    // 200 steps are 4 seconds. Falling the 4.5 units to rest takes just under 1 second, which
    // leaves about 3 seconds to settle.
    for (int i = 0; i < 200; ++i)
        s.step(kDt);
    EXPECT_NEAR(s.bodyPosition(box.body).y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(s.velocity(box.body)), 0.05f);
}

TEST(PhysicsScene, FreeFallFollowsGravity) {
    PhysicsScene s;
    Dropped box = dropBox(s, {0, 100, 0});
    for (int i = 0; i < 50; ++i)
        s.step(kDt); // one second
    EXPECT_NEAR(s.velocity(box.body).y, -9.81f, 0.05f);
    // The exact fall is 4.905. Bullet updates velocity before position, so 50 steps fall 9.81 *
    // 0.02 * 0.02 * 1275 = 5.003 instead; the tolerance leaves room for that difference of about
    // 0.1.
    EXPECT_NEAR(s.bodyPosition(box.body).y, 100.0f - 0.5f * 9.81f, 0.15f);
}

TEST(PhysicsScene, DragSlowsLikeTheUsualGameEngineDrag) {
    PhysicsScene s;
    BodyDesc d;
    d.useGravity = false;
    // With a step of 0.02 this keeps 1 - 0.1 of the speed, so 10 becomes 9. An exponential decay
    // would give about 9.048, well outside the tolerance, so the test tells the two formulas
    // apart.
    d.drag = 5.0f;
    BodyId b = s.addBody(d);
    s.setVelocity(b, {10, 0, 0});
    s.step(kDt);
    // One step keeps 1 - drag * dt of the velocity.
    EXPECT_NEAR(s.velocity(b).x, 10.0f * (1.0f - 5.0f * kDt), 1e-3f);
}

TEST(PhysicsScene, NoGravityKeepsBodyFloating) {
    PhysicsScene s;
    BodyDesc d;
    d.position = {0, 3, 0};
    d.useGravity = false;
    // The body has no collider at all and must still be stepped.
    BodyId b = s.addBody(d);
    for (int i = 0; i < 50; ++i)
        s.step(kDt);
    EXPECT_FLOAT_EQ(s.bodyPosition(b).y, 3.0f);
}

TEST(PhysicsScene, TriggerReportsEnterOnceAndLeaveOnce) {
    PhysicsScene s;
    ColliderId zone = addZone(s, {0, 0, 10}, {2, 2, 2});
    BodyDesc d;
    d.useGravity = false;
    d.position = {0, 0, 0};
    BodyId b = s.addBody(d);
    ColliderDesc c;
    c.body = b;
    c.shape = ShapeDesc::sphere(0.5f);
    ColliderId ball = s.addCollider(c);
    // The ball's radius is 0.5 and the zone covers z from 8 to 12, so they touch from about z =
    // 7.5 to 12.5. At 5 units a second that means an enter near step 75 and a leave near step 125,
    // well within the 200 steps.
    s.setVelocity(b, {0, 0, 5});
    int enters = 0, leaves = 0;
    for (int i = 0; i < 200; ++i) {
        s.step(kDt);
        // Events are read after each step, so an enter repeated while the ball is still inside
        // would raise the count above 1.
        for (const auto& e : s.triggerEvents()) {
            EXPECT_EQ(ordered(zone, ball), std::make_pair(e.a, e.b));
            (e.entered ? enters : leaves)++;
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
    EXPECT_GT(s.bodyPosition(b).z, 14.0f);
}

// The two boxes overlap completely, but neither has a body. A pair of static colliders is left out
// of the contacts even when one is a trigger.
TEST(PhysicsScene, StaticColliderInsideStaticTriggerIsNotAContact) {
    PhysicsScene s;
    addZone(s, {0, 0, 0}, {2, 2, 2});
    ColliderDesc solid;
    solid.shape = ShapeDesc::box({0.5f, 0.5f, 0.5f});
    s.addCollider(solid);
    s.step(kDt);
    EXPECT_TRUE(s.contacts().empty());
}

TEST(PhysicsScene, KinematicBodyMovedIntoStaticTriggerIsAContact) {
    PhysicsScene s;
    ColliderId zone = addZone(s, {0, 0, 10}, {2, 2, 2});
    Dropped k = dropBox(s, {0, 0, 0}, true);
    // The box starts well short of the zone, which begins at z = 8. This step shows there is no
    // contact yet, so the enter counted later can only come from the move.
    s.step(kDt);
    EXPECT_TRUE(s.contacts().empty());
    // The body is placed straight into the zone with no velocity, so the overlap has to be found
    // from the new pose alone. Quat(1, 0, 0, 0) has w first and means no turn.
    s.setBodyPose(k.body, {0, 0, 10}, Quat(1, 0, 0, 0));
    s.step(kDt);
    ASSERT_EQ(countEvents(s, true), 1);
    EXPECT_TRUE(s.contacts().count(ordered(zone, k.collider)));
    // A kinematic body does not fall.
    EXPECT_FLOAT_EQ(s.bodyPosition(k.body).y, 0.0f);
}

TEST(PhysicsScene, TriggerOnBodyMeetsStaticSolidButNotItsOwnBody) {
    PhysicsScene s;
    ColliderDesc wall;
    wall.shape = ShapeDesc::box({0.5f, 2, 2});
    wall.position = {3, 0, 0};
    ColliderId wallId = s.addCollider(wall);
    Dropped car = dropBox(s, {0, 0, 0}, true);
    ColliderDesc sensor;
    sensor.body = car.body;
    sensor.trigger = true;
    sensor.shape = ShapeDesc::box({1, 1, 1});
    // On the car the sensor covers x from 0 to 2 and the car's own box covers -0.5 to 0.5. They
    // overlap from the start, so a contact within the body would show up in the first check.
    sensor.position = {1, 0, 0}; // reaches x = 2, the wall starts at 2.5
    ColliderId sensorId = s.addCollider(sensor);
    s.step(kDt);
    EXPECT_TRUE(s.contacts().empty()) << "a sensor never touches its own body";
    // The sensor now reaches x = 3, past the wall's face at 2.5, while the car's box ends at 1.5.
    // The sensor is therefore the one collider of the car that can meet the wall.
    s.setBodyPose(car.body, {1, 0, 0}, Quat(1, 0, 0, 0));
    s.step(kDt);
    ASSERT_EQ(s.contacts().size(), 1u);
    EXPECT_TRUE(s.contacts().count(ordered(wallId, sensorId)));
}

TEST(PhysicsScene, ChildColliderOfCompoundIsTheOneReported) {
    PhysicsScene s;
    ColliderId zone = addZone(s, {5, 0, 0}, {1, 1, 1});
    BodyDesc d;
    d.kinematic = true;
    BodyId b = s.addBody(d);
    ColliderDesc left, right;
    left.body = right.body = b;
    left.shape = right.shape = ShapeDesc::box({0.4f, 0.4f, 0.4f});
    // Both boxes hang on one body, 10 apart, and the zone covers x from 4 to 6. Just the right one
    // lies in it, so reporting the body's first collider would name the wrong id.
    left.position = {-5, 0, 0};
    right.position = {5, 0, 0};
    s.addCollider(left);
    ColliderId r = s.addCollider(right);
    s.step(kDt);
    ASSERT_EQ(s.contacts().size(), 1u);
    EXPECT_TRUE(s.contacts().count(ordered(zone, r)));
}

TEST(PhysicsScene, RemovingAColliderEndsItsContactsAndNamesThem) {
    PhysicsScene s;
    ColliderId zone = addZone(s, {0, 0, 0}, {2, 2, 2});
    Dropped k = dropBox(s, {0, 0, 0}, true);
    s.step(kDt);
    ASSERT_EQ(s.contacts().size(), 1u);
    // The result lists the colliders that were touching the removed one, not the removed id
    // itself. The contact is gone at once, before any step.
    std::vector<ColliderId> ended = s.removeCollider(zone);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], k.collider);
    EXPECT_TRUE(s.contacts().empty());
    s.step(kDt);
    EXPECT_TRUE(s.triggerEvents().empty()) << "an ended contact is not reported again";
}

TEST(PhysicsScene, RaycastFindsNearestSolidAndSkipsTriggersUnlessAsked) {
    PhysicsScene s;
    ColliderId ground = addGround(s);
    ColliderId zone = addZone(s, {0, 3, 0}, {1, 1, 1});
    // The ray passes through the zone, whose top is at y = 4, before it reaches the ground at y =
    // 0. Without the extra argument it must carry on to the ground, 10 units away.
    auto hit = s.raycast({0, 10, 0}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    auto withTriggers = s.raycast({0, 10, 0}, {0, -1, 0}, 100.0f, true);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->collider, zone);
    // This ray ends at y = 5, above both the zone and the ground.
    EXPECT_FALSE(s.raycast({0, 10, 0}, {0, -1, 0}, 5.0f)) << "ground is beyond the ray's length";
    EXPECT_FALSE(s.raycast({0, 10, 0}, {0, 1, 0}, 100.0f));
}

TEST(PhysicsScene, RaycastNamesTheChildColliderOfABody) {
    PhysicsScene s;
    BodyDesc d;
    d.kinematic = true;
    BodyId b = s.addBody(d);
    ColliderDesc a, c;
    a.body = c.body = b;
    a.shape = c.shape = ShapeDesc::box({0.5f, 0.5f, 0.5f});
    a.position = {-3, 0, 0};
    c.position = {3, 0, 0};
    s.addCollider(a);
    ColliderId second = s.addCollider(c);
    // At x = 3 the ray can meet only the second box, which covers x from 2.5 to 3.5. A hit that
    // named the body's first collider would fail here.
    auto hit = s.raycast({3, 10, 0}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, second);
}

TEST(PhysicsScene, StaticTriangleMeshHoldsABody) {
    PhysicsScene s;
    ColliderDesc m;
    // Both triangles are wound so that their normals point up. They share the diagonal through the
    // origin, so the ball comes down right on the seam between them.
    m.shape = ShapeDesc::mesh({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}}, {0, 1, 2, 0, 2, 3});
    s.addCollider(m);
    BodyDesc d;
    d.position = {0, 3, 0};
    BodyId b = s.addBody(d);
    ColliderDesc c;
    c.body = b;
    c.shape = ShapeDesc::sphere(0.5f);
    s.addCollider(c);
    for (int i = 0; i < 150; ++i)
        s.step(kDt);
    EXPECT_NEAR(s.bodyPosition(b).y, 0.5f, 0.05f);
}

TEST(PhysicsScene, MakingABodyKinematicStopsItDead) {
    PhysicsScene s;
    BodyDesc d;
    d.useGravity = false;
    BodyId b = s.addBody(d);
    s.setVelocity(b, {3, 0, 0});
    s.step(kDt);
    // Without the switch the ball would drift another 0.6 units in the ten steps that follow. The
    // comparisons are exact, so not even a trace of the old velocity may remain.
    s.setKinematic(b, true);
    Vec3 at = s.bodyPosition(b);
    for (int i = 0; i < 10; ++i)
        s.step(kDt);
    EXPECT_EQ(s.bodyPosition(b), at);
    EXPECT_EQ(s.velocity(b), Vec3(0.0f));
}

TEST(PhysicsScene, SameInputsGiveTheSameResult) {
    auto run = [] {
        PhysicsScene s;
        addGround(s);
        std::vector<BodyId> bodies;
        // Each box starts 0.1 above the one below and is shifted sideways, so the tower lands and
        // slides in many contacts, where a change in solving order would show.
        for (int i = 0; i < 10; ++i)
            bodies.push_back(dropBox(s, {0.3f * i, 1.0f + 1.1f * i, 0.1f * i}).body);
        for (int i = 0; i < 150; ++i)
            s.step(kDt);
        std::vector<Vec3> out;
        for (BodyId b : bodies)
            out.push_back(s.bodyPosition(b));
        return out;
    };
    // Both runs build a fresh scene, and the positions must be equal to the last bit, not merely
    // close.
    EXPECT_EQ(run(), run());
}

// What Bullet is given for a body: its one solid collider's own shape when that collider sits at the
// body's origin (as a Bullet user makes a crate or a ball), a compound only when it takes one.
struct BodyShapeCase {
    const char* name;
    std::vector<ColliderDesc> colliders; // on the body, in order; `body` is filled in
    int removeIndex;                     // -1: none removed
    int expectedType;                    // Bullet's shape type of the body
};

class BodyShapes : public ::testing::TestWithParam<BodyShapeCase> {};

ColliderDesc solid(ShapeDesc shape, Vec3 at = Vec3(0.0f), Quat turn = Quat(1, 0, 0, 0),
                   bool trigger = false) {
    ColliderDesc c;
    c.shape = std::move(shape);
    c.position = at;
    c.rotation = turn;
    c.trigger = trigger;
    return c;
}

TEST_P(BodyShapes, AreWrappedOnlyWhenTheyNeedIt) {
    const BodyShapeCase& k = GetParam();
    PhysicsScene s;
    addGround(s);
    BodyDesc d;
    d.position = {0, 3, 0};
    d.mass = 20;
    BodyId b = s.addBody(d);
    std::vector<ColliderId> ids;
    // Copied by value because the case's list is shared and const, while `body` is known only once
    // this scene has made it.
    for (ColliderDesc c : k.colliders) {
        c.body = b;
        ids.push_back(s.addCollider(c));
    }
    // `ids` follows the order of the case's colliders, so removeIndex 1 removes the second one
    // added. By then the body's shape has been built with both.
    if (k.removeIndex >= 0) s.removeCollider(ids[static_cast<std::size_t>(k.removeIndex)]);
    btRigidBody* rb = s.bulletBody(b);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->getCollisionShape()->getShapeType(), k.expectedType) << k.name;
    if (k.expectedType == SPHERE_SHAPE_PROXYTYPE) { // a ball's own inertia, 2/5 m r^2, not its box's
        // Bullet stores the inverse, so it is turned back here: 0.4 * 20 * 0.25 = 2. A solid box
        // of side 1 with the same mass would give about 3.33.
        EXPECT_NEAR(1.0f / rb->getInvInertiaDiagLocal().x(), 0.4f * 20 * 0.5f * 0.5f, 1e-4f);
    }
    // Whatever it was given, the body falls onto the ground and a ray finds the collider it hit.
    for (int i = 0; i < 150; ++i)
        s.step(kDt);
    EXPECT_LT(s.bodyPosition(b).y, 2.0f) << k.name;
    // In the last case the box left over sits 0.7 above the origin with a half height of 0.2. Its
    // underside is 0.5 above the origin, so upright on the ground the body's origin lies at y =
    // -0.5.
    EXPECT_GT(s.bodyPosition(b).y, -0.6f) << k.name; // an origin below a raised collider
    auto hit = s.raycast(s.bodyPosition(b) + Vec3(0, 10, 0), {0, -1, 0}, 20.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(s.bodyOf(hit->collider), b) << k.name;
}

// A trigger doesn't count toward the choice. An offset or a turn does, because a bare Bullet shape
// can carry neither. Removing one of two boxes makes the choice anew: the one left at the origin
// is used bare, the offset one still needs its compound.
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyShapes,
    ::testing::Values(
        BodyShapeCase{"crate", {solid(ShapeDesc::box({0.5f, 0.5f, 0.5f}))}, -1, BOX_SHAPE_PROXYTYPE},
        BodyShapeCase{"ball", {solid(ShapeDesc::sphere(0.5f))}, -1, SPHERE_SHAPE_PROXYTYPE},
        BodyShapeCase{"crate and a trigger on it",
                      {solid(ShapeDesc::box({0.5f, 0.5f, 0.5f})),
                       solid(ShapeDesc::box({1, 1, 1}), {0, 0, 2}, Quat(1, 0, 0, 0), true)},
                      -1,
                      BOX_SHAPE_PROXYTYPE},
        BodyShapeCase{"chassis above the origin",
                      {solid(ShapeDesc::box({0.9f, 0.4f, 2}), {0, 0.4f, 0})},
                      -1,
                      COMPOUND_SHAPE_PROXYTYPE},
        BodyShapeCase{"crate turned on the body",
                      {solid(ShapeDesc::box({0.5f, 0.2f, 0.5f}), Vec3(0.0f), angleAxis(30.0f, {0, 1, 0}))},
                      -1,
                      COMPOUND_SHAPE_PROXYTYPE},
        BodyShapeCase{"two boxes",
                      {solid(ShapeDesc::box({0.5f, 0.5f, 0.5f})),
                       solid(ShapeDesc::box({0.2f, 0.2f, 0.2f}), {0, 0.7f, 0})},
                      -1,
                      COMPOUND_SHAPE_PROXYTYPE},
        BodyShapeCase{"two boxes, the offset one removed",
                      {solid(ShapeDesc::box({0.5f, 0.5f, 0.5f})),
                       solid(ShapeDesc::box({0.2f, 0.2f, 0.2f}), {0, 0.7f, 0})},
                      1,
                      BOX_SHAPE_PROXYTYPE},
        BodyShapeCase{"two boxes, the one at the origin removed",
                      {solid(ShapeDesc::box({0.5f, 0.5f, 0.5f})),
                       solid(ShapeDesc::box({0.2f, 0.2f, 0.2f}), {0, 0.7f, 0})},
                      0,
                      COMPOUND_SHAPE_PROXYTYPE}),
    [](const ::testing::TestParamInfo<BodyShapeCase>& i) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "two boxes"
        // becomes "two_boxes". The cast matters because isalnum is undefined for negative char
        // values.
        std::string n = i.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// Bullet recomputes only awake objects' bounds each step: a static collider the engine moves is met
// where it now stands, by a ray and by a body, and a body made since the last step is found at once.
TEST(PhysicsScene, MovedStaticColliderAndNewBodyAreFoundWhereTheyAre) {
    PhysicsScene s;
    addGround(s);
    ColliderDesc w;
    w.shape = ShapeDesc::box({0.5f, 2, 5});
    w.position = {-20, 2, 0};
    ColliderId wall = s.addCollider(w);
    for (int i = 0; i < 5; ++i)
        s.step(kDt);
    // No step follows before the ray, so the query itself has to see the new pose. The wall's near
    // face is now at x = 5 - 0.5 = 4.5.
    s.setColliderPose(wall, {5, 2, 0}, Quat(1, 0, 0, 0));
    auto hit = s.raycast({0, 1, 0}, {1, 0, 0}, 20.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, wall);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

    Dropped ball = dropBox(s, {0, 0.5f, 0});
    hit = s.raycast({0, 10, 0}, {0, -1, 0}, 20.0f);
    ASSERT_TRUE(hit.has_value()) << "made after the last step, still hit";
    EXPECT_EQ(hit->collider, ball.collider);
    // At 6 units a second the box could cover up to 12 units in these 2 seconds. The wall's face
    // at 4.5 and the box's half width of 0.5 hold its centre to about 4.
    s.setVelocity(ball.body, {6, 0, 0});
    for (int i = 0; i < 100; ++i)
        s.step(kDt);
    EXPECT_LT(s.bodyPosition(ball.body).x, 4.0f) << "stopped by the wall where it was moved to";
}

} // namespace
} // namespace gw
