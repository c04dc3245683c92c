// Baking off the frame: a background bake gives the mesh a bake on the spot gives, a change bakes
// again only the tiles it touches, and queries and agents wait sensibly while a bake runs.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct BakeFixture : ::testing::Test {
    World world;
    Navigation& nav = Navigation::of(world);
    GameObject* crate = nullptr;
    GameObject& box(const std::string& name, Vec3 at, Vec3 size) {
        GameObject& o = world.scene().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    // 240 m across in tiles of 19.2 m, with a row of sheds and a crate in one corner.
    void SetUp() override {
        nav.settings().tileSize = 64;
        box("Ground", {0, -0.5f, 0}, {240, 1, 240});
        for (int i = 0; i < 10; ++i)
            box("Shed", {-100.0f + 20.0f * i, 1.5f, 30}, {8, 3, 8});
        crate = &box("Crate", {100, 0.5f, 100}, {2, 1, 2});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kFrame);
    }
    // The same geometry baked on the spot, all tiles from scratch.
    std::shared_ptr<NavTileSet> freshBake() {
        NavGeometry g = Navigation::gatherGeometry(PhysicsWorld::of(world));
        std::string error;
        auto set = NavMeshBuilder::bakeTiles(g, nav.settings(), nullptr, &error);
        EXPECT_TRUE(set) << error;
        return set;
    }
    static void expectSameTiles(const NavTileSet& a, const NavTileSet& b) {
        ASSERT_TRUE(a.sameGrid(b));
        for (std::size_t i = 0; i < a.tiles.size(); ++i)
            EXPECT_EQ(a.tiles[i].data, b.tiles[i].data) << "tile " << i;
    }
};

TEST_F(BakeFixture, BackgroundBakeIsTheMeshABakeOnTheSpotGives) {
    nav.prepare(); // returns at once; the query below waits for it (headless)
    NavPath path;
    ASSERT_TRUE(nav.calculatePath({-110, 0, 20}, {110, 0, 40}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(nav.bakeCount(), 1);
    ASSERT_NE(nav.tiles(), nullptr);
    expectSameTiles(*nav.tiles(), *freshBake());
    NavPath direct;
    ASSERT_TRUE(NavMeshBuilder::assemble(*freshBake())->calculatePath({-110, 0, 20}, {110, 0, 40}, direct));
    EXPECT_EQ(path.corners, direct.corners);
}

TEST_F(BakeFixture, AMovedColliderBakesOnlyTheTilesItTouches) {
    nav.minimumRebakeInterval = 0.0f;
    NavPath path;
    ASSERT_TRUE(nav.calculatePath({-110, 0, -110}, {110, 0, -110}, path));
    int all = nav.lastBakeTiles();
    EXPECT_GE(all, 100) << "every tile of the ground";
    crate->transform().setPosition({105, 0.5f, 105});
    frames(1);
    ASSERT_TRUE(nav.calculatePath({-110, 0, -110}, {110, 0, -110}, path));
    EXPECT_EQ(nav.bakeCount(), 2);
    EXPECT_GE(nav.lastBakeTiles(), 1);
    EXPECT_LE(nav.lastBakeTiles(), 4) << "the crate's old and new place, with their borders";
    expectSameTiles(*nav.tiles(), *freshBake());
    // Nothing changed: no bake at all.
    frames(1);
    ASSERT_TRUE(nav.calculatePath({-110, 0, -110}, {110, 0, -110}, path));
    EXPECT_EQ(nav.bakeCount(), 2);
}

TEST_F(BakeFixture, GrownLevelBakesEverythingAgain) {
    nav.minimumRebakeInterval = 0.0f;
    NavPath path;
    ASSERT_TRUE(nav.calculatePath({-110, 0, -110}, {110, 0, -110}, path));
    int before = nav.lastBakeTiles();
    box("Annex", {140, -0.5f, 0}, {40, 1, 40}); // beyond the old bounds: another grid
    frames(1);
    ASSERT_TRUE(nav.calculatePath({-110, 0, -110}, {150, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(nav.lastBakeTiles(), before);
    expectSameTiles(*nav.tiles(), *freshBake());
}

// A window does not wait: queries during the first bake find nothing and say why, agents stay
// pending, and both carry on once the bake is in.
TEST_F(BakeFixture, WithoutWaitingQueriesAndAgentsHoldUntilTheBakeIsIn) {
    nav.waitForBake = false;
    GameObject& walker = world.scene().createObject("Walker");
    walker.transform().setPosition({-110, 0, -110});
    NavMeshAgent& agent = walker.addComponent<NavMeshAgent>();
    agent.setDestination({110, 0, -110});
    frames(1); // the agent's first frame starts the bake
    NavPath path;
    bool answeredWhileBaking = false;
    int heldFrames = 0;
    while (nav.baking()) {
        answeredWhileBaking |= nav.calculatePath({-110, 0, -110}, {110, 0, -110}, path);
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        frames(1);
        heldFrames += agent.pathPending();
        EXPECT_EQ(walker.transform().position(), Vec3(-110, 0, -110));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(answeredWhileBaking);
    EXPECT_GT(heldFrames, 0) << "the bake should outlast a frame";
    frames(2);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_NE(walker.transform().position(), Vec3(-110, 0, -110));
    EXPECT_EQ(nav.bakeCount(), 1);
}

} // namespace
} // namespace gw
