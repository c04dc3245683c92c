// Navigation baked from a scene's static colliders, and agents walking on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace gw {
namespace {

// The tests build a small world from code, let navigation bake it, and then either ask for a path
// directly or step frames and watch an agent walk. The fixture's ground has its top at y = 0, and
// its wall leaves a single gap between the two halves, x = 12 to 20, so the expected numbers
// follow from that layout. Agent tests set a destination first and step afterwards, because the
// path is worked out during a frame and not inside the setter.
constexpr float kFrame = 1.0f / 60.0f;

struct NavFixture : ::testing::Test {
    World world;
    // The position is the centre and the size is the full edge length. With no Rigidbody the box
    // counts as static, so it takes part in the bake unless a test adds a body or makes it a
    // trigger.
    GameObject& box(const std::string& name, Vec3 at, Vec3 size) {
        GameObject& o = world.scene().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    void SetUp() override {
        // Centre y -0.5 with height 1 puts the walking surface at y = 0, the height used by the
        // destinations on the ground.
        box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        // Wall across z = 0 from x = -20 to 12.
        box("Wall", {-4, 1.5f, 0}, {32, 3, 1});
    }
    GameObject& agentAt(Vec3 at) {
        GameObject& a = world.scene().createObject("Walker");
        a.transform().setPosition(at);
        a.addComponent<NavMeshAgent>();
        return a;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kFrame);
    }
};

TEST_F(NavFixture, BakesFromStaticCollidersOnly) {
    // A dynamic crate and a trigger zone are no obstacles.
    GameObject& crate = box("Crate", {5, 0.5f, -5}, {1, 1, 1});
    // The Rigidbody is what makes the crate dynamic; without it the box would stand right on the
    // line z = -5 and bend the path.
    crate.addComponent<Rigidbody>();
    GameObject& zone = box("Zone", {-5, 1, -5}, {3, 2, 3});
    // The zone spans x -6.5 to -3.5 and z -6.5 to -3.5, so it also lies across the straight line
    // and would add corners if it were baked.
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    NavPath p;
    ASSERT_TRUE(Navigation::of(world).calculatePath({-10, 0, -5}, {10, 0, -5}, p));
    EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
    // Two corners are just the start and the end.
    EXPECT_EQ(p.corners.size(), 2u) << "straight through where the crate and the zone are";
    EXPECT_EQ(Navigation::of(world).bakeCount(), 1);
}

TEST_F(NavFixture, PathAroundTheWallHasCornersOnBothSides) {
    NavPath p;
    ASSERT_TRUE(Navigation::of(world).calculatePath({-10, 0, -5}, {-10, 0, 5}, p));
    EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(p.corners.size(), 4u);
    bool before = false, after = false;
    // The first and last corners are the start and end at x = -10, so the loop leaves them out and
    // checks just the turning points.
    for (std::size_t i = 1; i + 1 < p.corners.size(); ++i) {
        EXPECT_GT(p.corners[i].x, 12.0f);
        before |= p.corners[i].z < 0;
        after |= p.corners[i].z > 0;
    }
    EXPECT_TRUE(before && after);
}

TEST_F(NavFixture, AgentWalksRoundTheWallToItsDestination) {
    GameObject& a = agentAt({-10, 0, -5});
    auto& agent = *a.getComponent<NavMeshAgent>();
    agent.speed = 6.0f;
    // Before a destination is set the distance is infinite, so a fresh agent can't be mistaken for
    // one that has arrived.
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
    agent.setDestination({-10, 0, 5});
    EXPECT_TRUE(agent.pathPending());
    frames(1);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    float total = agent.remainingDistance();
    // Even hugging the wall's end the way is two legs of sqrt(22² + 5²), about 22.6 each, or 45 in
    // all; a path through the wall would be 10.
    EXPECT_GT(total, 44.0f);
    // A value far west, so the last check fails if the agent never crosses z = 0.
    float crossedAtX = -100.0f;
    // The limit is 12 s, or 72 units at speed 6, which leaves room for the detour of about 45 and
    // still ends the loop if the agent gets stuck.
    for (int i = 0; i < 60 * 12 && agent.remainingDistance() > 0.0f; ++i) {
        float zBefore = a.transform().position().z;
        frames(1);
        float zAfter = a.transform().position().z;
        if (zBefore < 0 && zAfter >= 0) crossedAtX = a.transform().position().x;
    }
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(-10, 0, 5)), 0.3f);
    EXPECT_GT(crossedAtX, 12.0f) << "went round the end of the wall";
    Vec3 f = a.transform().forward();
    EXPECT_LT(f.x, 0.0f) << "faces the way it walked last (back west)";
}

TEST_F(NavFixture, StoppingDistanceStopsShortAndReadsAsArrived) {
    GameObject& a = agentAt({-10, 0, -10});
    auto& agent = *a.getComponent<NavMeshAgent>();
    agent.stoppingDistance = 2.0f;
    agent.setDestination({10, 0, -10});
    frames(60 * 8);
    // The destination at x = 10 less the stopping distance of 2 gives 8.
    EXPECT_NEAR(a.transform().position().x, 8.0f, 0.1f);
    // The remaining distance still counts to the destination itself, so arrival is read by
    // comparing it with the stopping distance, not with zero.
    EXPECT_LE(agent.remainingDistance() - agent.stoppingDistance, 0.0f);
}

TEST_F(NavFixture, UnreachableDestinationGivesAPartialPath) {
    // A platform 2 m up with no way on.
    box("Platform", {0, 1.5f, 30}, {8, 1, 8});
    GameObject& a = agentAt({0, 0, 10});
    auto& agent = *a.getComponent<NavMeshAgent>();
    // The platform's top is at y = 2 and its near side at z = 26, while the ground ends at z = 20,
    // so a gap of 6 units lies between them.
    agent.setDestination({0, 2, 30});
    frames(1);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    frames(60 * 6);
    EXPECT_NEAR(a.transform().position().z, 20.0f, 1.0f) << "waits at the edge nearest the platform";
    EXPECT_NE(agent.pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavFixture, AgentOffTheMeshHasAnInvalidPathAndStays) {
    GameObject& a = agentAt({0, 30, 0});
    auto& agent = *a.getComponent<NavMeshAgent>();
    agent.setDestination({5, 0, -5});
    frames(10);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
    // Compared exactly: an agent without a valid path must not be moved at all, not even snapped
    // down to the ground 30 units below.
    EXPECT_EQ(a.transform().position(), Vec3(0, 30, 0));
}

TEST_F(NavFixture, RebakesAfterStaticCollidersChange) {
    auto& nav = Navigation::of(world);
    // Half a second is 30 frames here, so the single frame below falls inside the interval and the
    // 40 after it run past its end.
    nav.minimumRebakeInterval = 0.5f;
    NavPath p;
    ASSERT_TRUE(nav.calculatePath({-10, 0, -10}, {10, 0, -10}, p));
    ASSERT_EQ(p.corners.size(), 2u);
    // A blocker appears across the way; the wall it meets leaves a gap only at x > 12.
    box("Blocker", {0, 1.5f, -10}, {1, 3, 20});
    frames(1);
    ASSERT_TRUE(nav.calculatePath({-10, 0, -10}, {10, 0, -10}, p));
    EXPECT_EQ(p.corners.size(), 2u) << "not rebaked before the interval is over";
    frames(40);
    ASSERT_TRUE(nav.calculatePath({-10, 0, -10}, {10, 0, -10}, p));
    // The first query made bake one and the blocker caused bake two; the query made in between was
    // answered from the old mesh.
    EXPECT_EQ(nav.bakeCount(), 2);
    EXPECT_EQ(p.status, NavMeshPathStatus::PathPartial) << "the blocker closes the way between wall and edge";
}

// A NavMeshArea on a scaled, placed object marks the band its box covers in the world: the band
// south of the wall, x from -20 to 14 (an object at x = -3 scaled 34 wide), which a dear route goes
// round and a plain one crosses. A disabled one marks nothing.
TEST_F(NavFixture, AnAreaMarkedInTheSceneIsWeighedByARouteThatAsks) {
    GameObject& band = world.scene().createObject("Band");
    band.transform().setPosition({-3, 0, -8});
    band.transform().setLocalScale({34, 1, 4});
    auto& area = band.addComponent<NavMeshArea>();
    // The size is multiplied by the object's scale: 1 x 34 wide and 1 x 4 deep, so the band covers
    // z from -10 to -6, between start and goal.
    area.size = {1, 2, 1};
    NavAreaCosts dear;
    dear.perMetre[area.area] = 10.0f;
    auto furthestX = [&](const NavAreaCosts* costs) {
        NavPath p;
        // EXPECT is used since a fatal ASSERT can't stand in a lambda that returns a value.
        EXPECT_TRUE(Navigation::of(world).calculatePath({-10, 0, -15}, {-10, 0, -2}, p, costs));
        // The ground's west edge, so a corner on the ground can only raise it.
        float x = -20.0f;
        for (Vec3 corner : p.corners)
            x = std::max(x, corner.x);
        return x;
    };
    EXPECT_GT(furthestX(&dear), 13.0f);
    // Without costs the route runs straight along x = -10 through the band.
    EXPECT_LT(furthestX(nullptr), -9.0f);
}

} // namespace
} // namespace gw
