// The hill terrain: the shape its features give, and a surface that vehicles and routes can use.
#include <gtest/gtest.h>

#include "engine/nav/Navigation.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/HillTerrain.h"
#include "tests/world/WorldFixture.h"

namespace gw::test {
namespace {

TEST(HillTerrainShape, HillsRiseToTheirHeightPitsSinkAndFlatsStayLevel) {
    HillTerrain t;
    t.hills = {{0, 0, 20, 10}, {100, 0, 20, -5}};
    t.flats = {{-5, 40, 5, 60}};
    t.flatBlend = 10;
    EXPECT_FLOAT_EQ(t.heightAt(0, 0), 10.0f);
    EXPECT_FLOAT_EQ(t.heightAt(100, 0), -5.0f);
    EXPECT_FLOAT_EQ(t.heightAt(0, 25), 0.0f); // beyond the rim
    EXPECT_GT(t.heightAt(0, 10), 0.0f);
    EXPECT_LT(t.heightAt(0, 10), 10.0f);
    t.hills.push_back({0, 50, 30, 8});
    EXPECT_FLOAT_EQ(t.heightAt(0, 50), 0.0f); // inside the flat area
    EXPECT_GT(t.heightAt(0, 72), 0.0f);       // past the flat area's soft edge
}

class TerrainWorldTest : public LivingWorldFixture {};

TEST_F(TerrainWorldTest, TheDrawnAndTheSolidSurfaceAgreeAndRoutesCrossTheFlatPart) {
    player->getComponent<BoxCollider>()->setIsTrigger(true);
    world.scene().beginConstruction();
    GameObject& terrain = world.scene().createConstructed("Field", nullptr);
    auto& renderer = terrain.addComponent<MeshRenderer>();
    auto& collider = terrain.addComponent<MeshCollider>();
    auto& shape = terrain.addComponent<HillTerrain>();
    shape.columns = shape.rows = 21;
    shape.size = {100, 100};
    shape.hills = {{30, 0, 25, 12}};
    shape.flats = {{-10, -50, 10, 50}};
    world.scene().endConstruction();
    ASSERT_EQ(renderer.heights.size(), 21u * 21u);
    EXPECT_EQ(renderer.mesh, MeshShape::Terrain);
    EXPECT_EQ(collider.vertices().size(), 21u * 21u);
    EXPECT_EQ(collider.triangles().size(), 20u * 20u * 6u);
    // The hill's top is where it was drawn: a ray from above hits it at its height.
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::of(world).raycast({30, 50, 0}, {0, -1, 0}, hit, 100.0f));
    EXPECT_NEAR(hit.point.y, 12.0f, 0.5f);
    NavPath path;
    ASSERT_TRUE(Navigation::of(world).calculatePath({0, 0, -40}, {0, 0, 40}, path))
        << Navigation::of(world).lastError();
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_NEAR(path.corners.front().y, 0.0f, 0.3f);
}

// The off-road world as the levels get it: the level track from the start to its far end is one
// straight route, with nothing in the corridor for a route to bend round.
TEST_F(TerrainWorldTest, TheOffRoadTrackIsOneStraightRoute) {
    player->getComponent<BoxCollider>()->setIsTrigger(true);
    assets->instantiate(world, "prefabs/env/offroad_env.json");
    NavPath path;
    ASSERT_TRUE(Navigation::of(world).calculatePath({0, 0, 0}, {0, 0.35f, 180}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(path.corners.size(), 2u);
}

} // namespace
} // namespace gw::test
