// Baking and path queries on Recast/Detour, without the scene.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSettings.h"

namespace gw {
namespace {

// The first argument is the real part, w, so this is no rotation and the boxes stay aligned with
// the axes.
const Quat kIdentity(1, 0, 0, 0);

// 40 m square ground, with a wall along x from -20 to 12 at z = 0 (the way round is at x > 12).
NavGeometry groundWithWall() {
    NavGeometry g;
    // addBox takes a centre and half sizes: the ground's top is at -0.5 + 0.5 = 0, and the wall is
    // 3 m high with faces at z = -0.5 and 0.5. The wall starts flush with the ground's edge at x =
    // -20, which leaves no gap on that side.
    g.addBox({0, -0.5f, 0}, kIdentity, {20, 0.5f, 20});
    g.addBox({-4, 1.5f, 0}, kIdentity, {16, 1.5f, 0.5f});
    return g;
}

TEST(NavMesh, BakesTheGround) {
    std::string error;
    auto mesh = NavMeshBuilder::build(groundWithWall(), {}, &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_GT(mesh->polygonCount(), 0);
    auto onGround = mesh->samplePosition({5, 0.3f, 5}, 1.0f);
    ASSERT_TRUE(onGround);
    // The bake works on a grid of cells, so surface heights are rounded and only roughly match the
    // real ground.
    EXPECT_NEAR(onGround->y, 0.0f, 0.25f);
}

TEST(NavMesh, StraightPathHasOnlyItsEnds) {
    auto mesh = NavMeshBuilder::build(groundWithWall(), {});
    ASSERT_TRUE(mesh);
    NavPath p = mesh->calculatePath({-10, 0, -10}, {10, 0, -10});
    ASSERT_EQ(p.status, NavMeshPathStatus::PathComplete);
    // Both ends lie on the same side of the wall. Polygon borders crossed on the way must not show
    // up as corners, so only the start and the goal are left.
    ASSERT_EQ(p.corners.size(), 2u);
    EXPECT_NEAR(p.corners.front().x, -10.0f, 0.3f);
    EXPECT_NEAR(p.corners.back().x, 10.0f, 0.3f);
}

TEST(NavMesh, PathGoesAroundTheWall) {
    auto mesh = NavMeshBuilder::build(groundWithWall(), {});
    ASSERT_TRUE(mesh);
    NavPath p = mesh->calculatePath({-10, 0, -6}, {-10, 0, 6});
    ASSERT_EQ(p.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(p.corners.size(), 4u); // start, round the wall's end on each side, goal
    EXPECT_NEAR(p.corners.front().z, -6.0f, 0.3f);
    EXPECT_NEAR(p.corners.back().z, 6.0f, 0.3f);
    bool turnBefore = false, turnAfter = false;
    // Runs over the inner corners only, leaving out the start and the goal, which lie at x = -10
    // and would fail the check.
    for (std::size_t i = 1; i + 1 < p.corners.size(); ++i) {
        const Vec3& c = p.corners[i];
        EXPECT_GT(c.x, 12.0f) << "every turn is past the wall's end";
        // The wall's faces are at 0.5 either side of zero; 0.4 leaves some slack for the rounding
        // of the bake.
        if (c.z < -0.4f) turnBefore = true;
        if (c.z > 0.4f) turnAfter = true;
    }
    EXPECT_TRUE(turnBefore);
    EXPECT_TRUE(turnAfter);
    // No segment crosses the wall.
    for (std::size_t i = 1; i < p.corners.size(); ++i) {
        const Vec3 &a = p.corners[i - 1], &b = p.corners[i];
        if ((a.z < 0) != (b.z < 0)) {
            // The share of the segment at which z reaches 0: from z = -1 to z = 1 it is -1 / -2 =
            // 0.5. The divisor cannot be zero, because the ends are on different sides. Corners
            // past the wall's end would not by themselves prove that the segments between them
            // stay clear.
            float t = a.z / (a.z - b.z);
            EXPECT_GT(a.x + (b.x - a.x) * t, 12.0f);
        }
    }
    // From x = -10 to the wall's end at 12 is 22 m, and the path has to cover that distance out
    // and back.
    EXPECT_GT(p.length(), 2.0f * 22.0f);
}

TEST(NavMesh, UnreachableTargetGivesPartialPathToNearestPoint) {
    NavGeometry g = groundWithWall();
    // A separate platform 2 m up and 6 m away: no ramp, no way on.
    g.addBox({0, 1.5f, 30}, kIdentity, {4, 0.5f, 4});
    auto mesh = NavMeshBuilder::build(g, {});
    ASSERT_TRUE(mesh);
    // The goal lies on walkable ground of its own, the platform's top at y = 2, but nothing links
    // it to the start. The search therefore ends at the reachable place closest to it.
    NavPath p = mesh->calculatePath({0, 0, 10}, {0, 2, 30});
    EXPECT_EQ(p.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(p.corners.empty());
    // The mesh stops short of the real edge at z = 20 by about the agent's radius, hence the wide
    // tolerance.
    EXPECT_NEAR(p.corners.back().z, 20.0f, 1.0f) << "ends at the ground's edge nearest the platform";
}

TEST(NavMesh, TargetFarOffTheMeshIsPartial) {
    auto mesh = NavMeshBuilder::build(groundWithWall(), {});
    ASSERT_TRUE(mesh);
    // Here no mesh lies near the goal at all, 10 m beyond the edge at z = -20. That still gives a
    // partial path and not an invalid one, unlike a start off the mesh.
    NavPath p = mesh->calculatePath({0, 0, -10}, {0, 0, -30});
    EXPECT_EQ(p.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(p.corners.empty());
    EXPECT_NEAR(p.corners.back().z, -20.0f, 1.0f);
}

TEST(NavMesh, StartOffTheMeshIsInvalidWithNoCorners) {
    auto mesh = NavMeshBuilder::build(groundWithWall(), {});
    ASSERT_TRUE(mesh);
    NavPath p;
    // A leftover corner from an earlier query, to show that a failed query empties the path it is
    // given.
    p.corners.push_back({1, 2, 3});
    EXPECT_FALSE(mesh->calculatePath({0, 50, 0}, {0, 0, -10}, p));
    EXPECT_EQ(p.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(p.corners.empty());
    // The first start is 50 m above the mesh and this one far to the side, so a start is not
    // pulled onto the mesh from a distance in either direction.
    EXPECT_FALSE(mesh->calculatePath({200, 0, 0}, {0, 0, -10}, p));
}

TEST(NavMesh, MultiTileLevelConnectsAcrossTiles) {
    NavGeometry g;
    g.addBox({0, -0.5f, 0}, kIdentity, {60, 0.5f, 60});
    NavMeshSettings s;
    s.tileSize = 64; // 19.2 m tiles: several across the level
    auto mesh = NavMeshBuilder::build(g, s);
    ASSERT_TRUE(mesh);
    // The ground is 120 m wide and 120 / 19.2 = 6.25, so a side needs about seven tiles; more than
    // 16 means the level really was split.
    EXPECT_GT(mesh->tileCount(), 16);
    NavPath p = mesh->calculatePath({-55, 0, -55}, {55, 0, 55});
    EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
    // The straight diagonal, about 155.6 m. Tiles that were not joined would give a partial path,
    // and poor joins would show as detours.
    EXPECT_NEAR(p.length(), std::sqrt(2.0f) * 110.0f, 1.0f);
}

TEST(NavMesh, BakeWithoutGeometryOrWalkableSurfaceFailsWithReason) {
    std::string error;
    EXPECT_FALSE(NavMeshBuilder::build(NavGeometry{}, {}, &error));
    EXPECT_NE(error.find("no static colliders"), std::string::npos) << error;
    // This one does contain a triangle, so it gets past the check for empty geometry and fails
    // later. Its normal is (0, 0, -25), with no upward part.
    NavGeometry wallOnly;
    // A vertical sheet: nothing faces up.
    wallOnly.addTriangle({0, 0, 0}, {0, 5, 0}, {5, 0, 0});
    error.clear();
    EXPECT_FALSE(NavMeshBuilder::build(wallOnly, {}, &error));
    EXPECT_NE(error.find("no walkable surface"), std::string::npos) << error;
}

TEST(NavGeometry, BoxTopFacesUp) {
    NavGeometry g;
    g.addBox({0, 0, 0}, kIdentity, {1, 1, 1});
    ASSERT_EQ(g.triangleCount(), 12);
    const auto& v = g.vertices();
    const auto& t = g.triangles();
    int up = 0;
    for (int i = 0; i < g.triangleCount(); ++i) {
        auto at = [&](int k) {
            // Vertices are a flat list of x, y, z and triangles a flat list of vertex numbers.
            // Corner 1 of triangle 2 is entry 2 * 3 + 1 = 7, and the number there times 3 is where
            // its x sits.
            return Vec3(v[t[i * 3 + k] * 3], v[t[i * 3 + k] * 3 + 1], v[t[i * 3 + k] * 3 + 2]);
        };
        Vec3 n = glm::cross(at(1) - at(0), at(2) - at(0));
        Vec3 centre = (at(0) + at(1) + at(2)) / 3.0f;
        // The box is centred on the origin, so a triangle's middle also points outwards and a
        // positive dot product means the winding is right. Winding matters because a top face
        // wound the other way would count as facing down and not be walkable.
        EXPECT_GT(glm::dot(n, centre), 0.0f) << "triangle " << i << " faces out";
        up += n.y > 0.5f;
    }
    EXPECT_EQ(up, 2);
}

// A 40 m square with a marked band (area 1) across its middle, x from -20 to 14. A path that weighs
// the band dearly goes round its end; one without costs, or weighing it little, crosses it. The
// layer partition merges a marked band into the ground around it, so it loses the difference.
TEST(NavMesh, AWeighedAreaIsGoneRoundWhereRoundIsCheaper) {
    NavGeometry g;
    g.addBox({0, -0.5f, 0}, kIdentity, {20, 0.5f, 20});
    // Unlike addBox, this takes the lowest and highest corner, so the band covers z from -3 to 3.
    g.addAreaBox({-20, -1, -3}, {14, 1, 3}, 1);
    // Straight across is 20 m, 6 of them in the band: 14 + 6 * 10 = 74 for dear and 14 + 6 * 1.2 =
    // 21.2 for cheap. Round the end at x = 14 is about 25 + 6 + 25 = 56, so only dear makes the
    // detour worthwhile.
    NavAreaCosts dear, cheap;
    dear.perMetre[1] = 10.0f;
    cheap.perMetre[1] = 1.2f;
    struct Case {
        NavMeshSettings::Partition partition;
        const NavAreaCosts* costs;
        bool round;
    };
    using P = NavMeshSettings::Partition;
    const Case cases[] = {{P::Watershed, nullptr, false},
                          {P::Watershed, &cheap, false},
                          {P::Watershed, &dear, true},
                          {P::Monotone, &dear, true},
                          {P::Layers, &dear, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "partition " << int(c.partition) << ", cost "
                                          << (c.costs ? c.costs->perMetre[1] : 1.0f));
        NavMeshSettings settings;
        settings.partition = c.partition;
        auto mesh = NavMeshBuilder::build(g, settings);
        ASSERT_TRUE(mesh);
        NavPath p;
        // Costs are given with the query and not baked in, so one mesh can serve agents that weigh
        // areas differently.
        ASSERT_TRUE(mesh->calculatePath({-10, 0, -10}, {-10, 0, 10}, p, c.costs));
        // Starts at the ground's left edge, so any corner on the mesh raises it.
        float furthestX = -20.0f;
        for (Vec3 corner : p.corners)
            furthestX = std::max(furthestX, corner.x);
        // A direct crossing stays near x = -10 and a detour has to pass the band's end at 14; 13
        // separates the two with room for rounding.
        EXPECT_EQ(furthestX > 13.0f, c.round);
    }
}

TEST(NavMesh, AnAreaBoxOutsideTheRangeMarksNothing) {
    NavGeometry g;
    g.addAreaBox({0, 0, 0}, {1, 1, 1}, 0);
    g.addAreaBox({0, 0, 0}, {1, 1, 1}, NavGeometry::kMaxArea + 1);
    g.addAreaBox({1, 1, 1}, {0, 0, 0}, NavGeometry::kMaxArea);
    // Area 0 and the number above kMaxArea are refused, which leaves the third box. Its corners
    // were given in reverse and are stored sorted, so min is the lower one on every axis.
    ASSERT_EQ(g.areaBoxes().size(), 1u);
    EXPECT_EQ(g.areaBoxes()[0].min, Vec3(0.0f));
    EXPECT_EQ(g.areaBoxes()[0].max, Vec3(1.0f));
}

} // namespace
} // namespace gw
