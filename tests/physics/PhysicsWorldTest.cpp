// Rigidbody and collider components in a headless World: trigger reports, the disable/deactivate
// rule, teleports, write-back and fixed stepping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace gw {
namespace {

// Objects with Rigidbody and collider components are stepped in a world, and Listener components
// write down the trigger calls they receive. Poses go both ways: moving a transform moves its
// body, and simulated motion is written back to the transform. A contact change is told to the
// components on both sides, but disabling or deactivating a collider reports the leave inside that
// very call, without waiting for a step. Several tests therefore check the lists right after a
// call, with no frame in between.
constexpr float kFrame = 1.0f / 50.0f; // one fixed step per frame

// Writes every report it hears as "enter:<other object's name>:<other's tag>" or "exit:...".
class Listener : public Component {
public:
    // In the order of the calls, so tests can compare the whole sequence and not just the counts.
    std::vector<std::string> heard;
    int enters() const { return count("enter"); }
    int exits() const { return count("exit"); }
    void onTriggerEnter(Collider& other) override { heard.push_back("enter:" + describe(other)); }
    void onTriggerExit(Collider& other) override { heard.push_back("exit:" + describe(other)); }

private:
    static std::string describe(Collider& c) { return c.gameObject().name() + ":" + c.gameObject().tag(); }
    // A search that may match at position 0 alone is a starts-with test, so an object whose name
    // contains the word isn't counted by mistake.
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& h : heard)
            n += h.rfind(what + ":", 0) == 0;
        return n;
    }
};

struct PhysicsFixture : ::testing::Test {
    World world;
    // The object has no collider or body yet, so tests can build static, dynamic and compound
    // things from it.
    GameObject& make(const std::string& name, Vec3 at = Vec3(0.0f)) {
        GameObject& o = world.scene().createObject(name);
        o.transform().setPosition(at);
        return o;
    }
    // A 4 m trigger cube at `at`.
    GameObject& zone(Vec3 at, const std::string& name = "Zone") {
        GameObject& z = make(name, at);
        auto& box = z.addComponent<BoxCollider>();
        box.setSize(Vec3(4.0f));
        box.setIsTrigger(true);
        return z;
    }
    // A 1 m box body without gravity.
    GameObject& body(Vec3 at, bool kinematic, const std::string& name = "Car") {
        GameObject& o = make(name, at);
        auto& rb = o.addComponent<Rigidbody>();
        // Kinematic bodies go where their transform is put; the others move by the velocity the
        // test gives them, since gravity is off.
        rb.isKinematic = kinematic;
        rb.useGravity = false;
        o.addComponent<BoxCollider>();
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kFrame);
    }
};

// Kinematic body moved by its transform through a zone at z = 10 along this list of stops.
struct MoveCase {
    const char* name;
    std::vector<float> stops;
    int enters;
    int exits;
};

// Joins the shared helpers with the parameter, so one test body runs for the whole table of cases.
class TriggerCounts : public PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TriggerCounts, EnterAndLeaveOncePerContact) {
    const MoveCase& mc = GetParam();
    GameObject& z = zone({0, 0, 10});
    auto& zl = z.addComponent<Listener>();
    GameObject& car = body({0, 0, 0}, true);
    auto& cl = car.addComponent<Listener>();
    // Settles the car at z = 0, outside the zone, before the first move.
    frames(2);
    for (float stop : mc.stops) {
        // The zone spans z 8 to 12 and the car reaches 0.5 each way, so stops between 7.5 and 12.5
        // touch: 9, 10 and 11 are inside, 0 and 20 outside.
        car.transform().setPosition({0, 0, stop});
        frames(3); // staying put for several steps reports nothing more
    }
    EXPECT_EQ(zl.enters(), mc.enters);
    EXPECT_EQ(zl.exits(), mc.exits);
    EXPECT_EQ(cl.enters(), mc.enters) << "both sides hear it";
    EXPECT_EQ(cl.exits(), mc.exits);
    // The car must be told of the zone, not of itself.
    for (const auto& h : cl.heard)
        EXPECT_NE(h.find(":Zone:"), std::string::npos) << h;
}

INSTANTIATE_TEST_SUITE_P(Moves, TriggerCounts,
                         ::testing::Values(MoveCase{"never_near", {-5, -10}, 0, 0},
                                           MoveCase{"in_and_stay", {10}, 1, 0},
                                           MoveCase{"through", {10, 20}, 1, 1},
                                           MoveCase{"move_inside", {9, 10, 11}, 1, 0},
                                           MoveCase{"reentry", {10, 20, 10}, 2, 1},
                                           MoveCase{"in_out_twice", {10, 0, 10, 0}, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, DynamicBodyFlyingThroughIsReportedOnceEachWay) {
    GameObject& z = zone({0, 0, 10});
    auto& zl = z.addComponent<Listener>();
    GameObject& ball = make("Ball");
    auto& rb = ball.addComponent<Rigidbody>();
    rb.useGravity = false;
    ball.addComponent<SphereCollider>();
    // At speed 10 the 3 s run carries the ball to about z = 30, right through the zone from 8 to
    // 12.
    rb.setVelocity({0, 0, 10});
    frames(150);
    // Comparing the full list also proves the order, and that the steps spent inside add nothing.
    EXPECT_EQ(zl.heard, (std::vector<std::string>{"enter:Ball:Untagged", "exit:Ball:Untagged"}));
    EXPECT_GT(ball.transform().position().z, 25.0f) << "physics writes the pose back";
}

TEST_F(PhysicsFixture, OtherCarriesItsObjectsTag) {
    GameObject& z = zone({0, 0, 0});
    auto& zl = z.addComponent<Listener>();
    GameObject& player = body({0, 0, 0}, true, "Vehicle");
    // The listener reads the tag when the report comes, so setting it after the body was made is
    // in time.
    player.setTag("Player");
    frames(2);
    ASSERT_EQ(zl.heard, std::vector<std::string>{"enter:Vehicle:Player"});
}

TEST_F(PhysicsFixture, ChildColliderReportsToItsOwnAndTheBodysComponents) {
    GameObject& z = zone({0, 0, 10});
    auto& zl = z.addComponent<Listener>();
    GameObject& root = make("Truck");
    auto& rb = root.addComponent<Rigidbody>();
    rb.isKinematic = true;
    auto& rootListener = root.addComponent<Listener>();
    // The bumper has a collider but no Rigidbody of its own, so it belongs to the truck's body.
    GameObject& bumper = world.scene().createObject("Bumper", &root.transform());
    bumper.transform().setLocalPosition({0, 0, 2});
    bumper.addComponent<BoxCollider>();
    auto& bumperListener = bumper.addComponent<Listener>();
    frames(2);
    // The bumper then covers z 7.5 to 8.5 and the zone begins at 8. The truck has no collider
    // itself, so this is the one contact.
    root.transform().setPosition({0, 0, 6}); // only the bumper (at z = 8) reaches the zone
    frames(2);
    EXPECT_EQ(rootListener.heard, std::vector<std::string>{"enter:Zone:Untagged"});
    EXPECT_EQ(bumperListener.heard, std::vector<std::string>{"enter:Zone:Untagged"});
    EXPECT_EQ(zl.heard, std::vector<std::string>{"enter:Bumper:Untagged"}) << "told the child collider";
    // The link to the body is found through the parent, which is also why the truck's listener was
    // called.
    EXPECT_EQ(bumper.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
}

// Both a solid box and a second trigger overlap the zone, and none of the three has a Rigidbody,
// so neither kind of static pair may report.
TEST_F(PhysicsFixture, TwoStaticCollidersNeverMakeAContact) {
    GameObject& z = zone({0, 0, 0});
    auto& zl = z.addComponent<Listener>();
    GameObject& wall = make("Wall");
    wall.addComponent<BoxCollider>();
    GameObject& other = zone({1, 0, 0}, "OtherZone");
    auto& ol = other.addComponent<Listener>();
    frames(5);
    EXPECT_TRUE(zl.heard.empty());
    EXPECT_TRUE(ol.heard.empty());
}

TEST_F(PhysicsFixture, KinematicSensorMeetsAnotherKinematicBody) {
    // Traffic: a car's trigger volume sees another car; both are moved by their transforms.
    GameObject& a = body({0, 0, 0}, true, "CarA");
    // A second box on the same object, beside the solid one: this one reaches z = 3, the solid one
    // just 0.5.
    auto& sensor = a.addComponent<BoxCollider>();
    sensor.setIsTrigger(true);
    sensor.setSize({2, 2, 6});
    auto& al = a.addComponent<Listener>();
    GameObject& b = body({0, 0, 20}, true, "CarB");
    b.setTag("AICar");
    frames(2);
    EXPECT_TRUE(al.heard.empty());
    // CarB now spans z 2.5 to 3.5, so it overlaps the sensor but not CarA's solid box, and one
    // enter is expected.
    b.transform().setPosition({0, 0, 3});
    frames(2);
    EXPECT_EQ(al.heard, std::vector<std::string>{"enter:CarB:AICar"});
}

TEST_F(PhysicsFixture, DisablingAColliderReportsTheLeaveAtOnceAndReenablingEntersAgain) {
    GameObject& z = zone({0, 0, 0});
    auto& zl = z.addComponent<Listener>();
    GameObject& car = body({0, 0, 0}, true);
    auto& cl = car.addComponent<Listener>();
    frames(2);
    ASSERT_EQ(zl.enters(), 1);
    z.getComponent<BoxCollider>()->setEnabled(false);
    // No frame was stepped since the disable, so the leave came from inside setEnabled.
    EXPECT_EQ(zl.exits(), 1) << "inside the call: the disabled collider's own components still hear it";
    EXPECT_EQ(cl.exits(), 1) << "the other side hears the leave";
    frames(3);
    EXPECT_EQ(zl.enters(), 1) << "a disabled collider makes no contact";
    z.getComponent<BoxCollider>()->setEnabled(true);
    // Unlike the leave, the new enter needs a step: the overlap is found again by the simulation.
    frames(1);
    EXPECT_EQ(zl.enters(), 2);
    EXPECT_EQ(cl.enters(), 2);
    EXPECT_EQ(zl.exits(), 1);
}

TEST_F(PhysicsFixture, DeactivatingAnObjectEndsItsContactsForTheOtherSide) {
    GameObject& z = zone({0, 0, 0});
    auto& zl = z.addComponent<Listener>();
    GameObject& car = body({0, 0, 0}, true);
    auto& cl = car.addComponent<Listener>();
    frames(2);
    car.setActive(false);
    EXPECT_EQ(zl.heard, (std::vector<std::string>{"enter:Car:Untagged", "exit:Car:Untagged"}));
    // The two sides differ here. A disabled collider leaves its object active and its listeners
    // still hear the exit, while a deactivated object's components are no longer called.
    EXPECT_EQ(cl.exits(), 0) << "components of a hidden object hear nothing";
    frames(3);
    car.setActive(true);
    frames(1);
    // The car never moved, so being active again is enough to make a fresh contact.
    EXPECT_EQ(zl.enters(), 2);
}

TEST_F(PhysicsFixture, DeactivatingAParentEndsTheContactsOfChildColliders) {
    GameObject& z = zone({0, 0, 0});
    auto& zl = z.addComponent<Listener>();
    GameObject& root = body({0, 0, 0}, true, "Truck");
    GameObject& part = world.scene().createObject("Part", &root.transform());
    // A second collider on the truck's body makes its own contact with the zone, so both counts
    // below are 2 and not 1.
    part.addComponent<SphereCollider>();
    frames(2);
    ASSERT_EQ(zl.enters(), 2); // the truck's own box and its part
    // Turned off at the root alone; the child goes inactive with it and must end its contact too.
    root.setActive(false);
    EXPECT_EQ(zl.exits(), 2);
}

TEST_F(PhysicsFixture, DestroyingAnObjectInsideAZoneReportsTheLeave) {
    GameObject& z = zone({0, 0, 0});
    auto& zl = z.addComponent<Listener>();
    GameObject& car = body({0, 0, 0}, true);
    frames(2);
    world.scene().destroy(car);
    frames(1);
    // The name and tag must still be readable when the leave is told, though the object was
    // destroyed.
    EXPECT_EQ(zl.heard, (std::vector<std::string>{"enter:Car:Untagged", "exit:Car:Untagged"}));
    frames(2);
    // Two more frames check that the removed collider doesn't cause a second leave.
    EXPECT_EQ(zl.exits(), 1);
}

// A zone that switches itself off when entered, the way a concrete pit reacts only once.
class OneShotZone : public Component {
public:
    std::vector<std::string> heard;
    void onTriggerEnter(Collider&) override {
        heard.push_back("enter");
        getComponent<BoxCollider>()->setEnabled(false);
        heard.push_back("disabled");
    }
    void onTriggerExit(Collider&) override { heard.push_back("exit"); }
};

TEST_F(PhysicsFixture, ZoneDisablingItselfOnEnterHearsTheLeaveInsideThatCall) {
    GameObject& z = zone({0, 0, 0});
    auto& once = z.addComponent<OneShotZone>();
    GameObject& drill = body({0, 0, 10}, true, "Drill");
    drill.setTag("Drill");
    auto& dl = drill.addComponent<Listener>();
    frames(2);
    drill.transform().setPosition({0, 0, 0});
    frames(1);
    // The exit is heard while the enter handler is still running, so code in a handler must expect
    // to be called again before its own disable returns.
    EXPECT_EQ(once.heard, (std::vector<std::string>{"enter", "exit", "disabled"}));
    // The zone is told first and ends the contact there, so the report to the drill is dropped
    // instead of arriving for a contact that is already over.
    EXPECT_TRUE(dl.heard.empty()) << "the drill's side never heard the enter, so it hears no leave";
    drill.transform().setPosition({0, 0, 10});
    frames(3);
    EXPECT_EQ(once.heard.size(), 3u) << "no second leave when the drill really leaves";
}

TEST_F(PhysicsFixture, MakingABodyKinematicInsideAHandlerStopsItDead) {
    GameObject& z = zone({0, 0, 10});
    struct Freezer : Component {
        void onTriggerEnter(Collider& other) override {
            // A static collider has no body, so the pointer is checked first.
            if (auto* rb = other.attachedRigidbody()) rb->setKinematic(true);
        }
    };
    z.addComponent<Freezer>();
    GameObject& ball = make("Ball");
    auto& rb = ball.addComponent<Rigidbody>();
    rb.useGravity = false;
    ball.addComponent<SphereCollider>();
    rb.setVelocity({0, 0, 10});
    // Two seconds would carry the ball to z = 20 if it weren't stopped; the zone starts at z = 8,
    // so it must halt soon after that.
    frames(100);
    // The public field follows the setter, even when it is called from a handler during a step.
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_LT(ball.transform().position().z, 10.0f);
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
}

TEST_F(PhysicsFixture, SettingThePositionMovesTheBodyAtOnce) {
    GameObject& ground = make("Ground", {0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({100, 1, 100});
    GameObject& crate = make("Crate", {0, 0.5f, 0});
    crate.addComponent<Rigidbody>();
    crate.addComponent<BoxCollider>();
    frames(5);
    crate.transform().setPosition({30, 0.5f, 0});
    RaycastHit hit;
    auto& physics = PhysicsWorld::of(world);
    // No frame runs between the move and the ray, so a query must already see the new pose.
    ASSERT_TRUE(physics.raycast({30, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), crate.getComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody.get(), crate.getComponent<Rigidbody>());
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    // Nine units down from y = 10 ends at y = 1, short of the ground's top at 0, so the ground
    // can't be hit instead of the crate.
    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, hit, 9.0f)) << "the old place is empty";
    // Rotation too: a crate turned on its side is still 1 m tall, a long one is not.
    crate.getComponent<BoxCollider>()->setSize({1, 1, 3});
    crate.transform().setRotation(angleAxis(90, {1, 0, 0}));
    ASSERT_TRUE(physics.raycast({30, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

TEST_F(PhysicsFixture, BodyFallsOnGroundAndStaysThere) {
    GameObject& ground = make("Ground", {0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({20, 1, 20});
    GameObject& crate = make("Crate", {0, 5, 0});
    crate.addComponent<Rigidbody>().mass = 20;
    crate.addComponent<BoxCollider>();
    frames(150);
    // The mass has no part in where the crate rests: half its height above the ground's top at y =
    // 0.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsFixture, NoStepsWhileTimeIsFrozen) {
    GameObject& crate = make("Crate", {0, 5, 0});
    crate.addComponent<Rigidbody>();
    crate.addComponent<BoxCollider>();
    world.time().setTimeScale(0.0f);
    frames(50);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 5.0f);
    // The unmoved crate could also come from zero-length steps; the counter shows that none ran at
    // all.
    EXPECT_EQ(PhysicsWorld::of(world).stepCount(), 0);
    world.time().setTimeScale(1.0f);
    frames(50);
    // One second of falling is about 4.9 units, and there is no ground to stop it, so y ends near
    // 0.1.
    EXPECT_LT(crate.transform().position().y, 1.0f);
}

TEST_F(PhysicsFixture, ScaledObjectScalesItsCollider) {
    GameObject& wall = make("Wall", {0, 0, 0});
    wall.transform().setLocalScale({1, 6, 1});
    wall.addComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::of(world).raycast({0, 10, 0}, {0, -1, 0}, hit));
    // The 1-unit box times a scale of 6 is 6 tall, so its top is 3 above the centre.
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);
}

TEST_F(PhysicsFixture, MeshColliderIsGroundAndABrokenMeshIsReportedNotUsed) {
    GameObject& ramp = make("Ramp", {0, 0, 0});
    auto& mesh = ramp.addComponent<MeshCollider>();
    // The height rises from 0 at z = -5 to 2 at z = 5, so the ray at z = 0 should meet it at 1.
    mesh.setMesh({{-5, 0, -5}, {-5, 2, 5}, {5, 2, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    auto& physics = PhysicsWorld::of(world);
    ASSERT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f) << "halfway up the slope";

    std::vector<std::string> errors;
    // Collects errors alone; they are the one sign of a rejected mesh besides its absence from the
    // world.
    world.log().setObserver([&](LogLevel l, std::string_view t) {
        if (l == LogLevel::Error) errors.emplace_back(t);
    });
    GameObject& broken = make("Broken", {20, 0, 0});
    broken.addComponent<MeshCollider>().setMesh({{15, 0, -5}, {15, 0, 5}, {25, 0, 5}}, {0, 1, 7});
    EXPECT_FALSE(physics.raycast({20, 10, 1}, {0, -1, 0}, hit));
    frames(3);
    ASSERT_EQ(errors.size(), 1u) << "reported once, not every step";
    // The message must name both the object and the offending index: there are three vertices, so
    // 7 is out of range.
    EXPECT_NE(errors[0].find("/Broken"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("index 7"), std::string::npos) << errors[0];
    // Vertices are relative to the object at x = 20, so the triangle covers world x 15 to 25; the
    // ray at x = 18, z = 1 falls at local (-2, 1), inside it.
    broken.getComponent<MeshCollider>()->setMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}}, {0, 1, 2});
    frames(1);
    EXPECT_TRUE(physics.raycast({18, 10, 1}, {0, -1, 0}, hit)) << "a mended mesh takes part";
}

TEST(PhysicsWorldDeterminism, SameFramesSamePoses) {
    auto run = [] {
        World world;
        GameObject& ground = world.scene().createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({40, 1, 40});
        std::vector<GameObject*> crates;
        for (int i = 0; i < 12; ++i) {
            GameObject& c = world.scene().createObject("Crate");
            // Each crate is shifted a little against the one below, so the stack falls over and
            // crates strike each other, which makes the outcome depend on the order of contacts.
            c.transform().setPosition({0.2f * i, 1.0f + 1.05f * i, -0.1f * i});
            c.addComponent<Rigidbody>();
            c.addComponent<BoxCollider>();
            crates.push_back(&c);
        }
        // Two seconds in frames of 1/60 s, which don't line up with fixed steps of 1/50 s: some
        // frames bring no step, so the way leftover time is carried over must repeat as well.
        for (int i = 0; i < 120; ++i)
            world.step(1.0f / 60.0f);
        // Positions are copied out, as the crates end with the world when the lambda returns.
        std::vector<Vec3> out;
        for (auto* c : crates)
            out.push_back(c->transform().position());
        return out;
    };
    // Exact equality; even a rounding difference between the two runs counts as a failure.
    EXPECT_EQ(run(), run());
}

} // namespace
} // namespace gw
