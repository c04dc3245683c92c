// How the bot's driver widens a route's bends for a long vehicle: each inner bend moves out of the
// inside of its turn along the bisector, by the clearance or by half the shorter leg next to it.
#include <gtest/gtest.h>

#include <cmath>

#include "game/vehicles/RouteDriver.h"

namespace gw::test {
namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(RouteDriverBends, ALeftTurnsBendMovesOutOfItsInsideAndTheEndsStay) {
    // North 20, then west 20: the corner the route wraps round lies south-west of the bend, so the
    // bend moves north-east, out over the far side of the junction.
    std::vector<Vec3> route = {{0, 0, 0}, {0, 0, 20}, {-20, 0, 20}};
    auto wide = RouteDriver::widenBends(route, 3.0f);
    ASSERT_EQ(wide.size(), 3u);
    expectNear(wide[0], route[0]);
    expectNear(wide[2], route[2]);
    const float d = 3.0f / std::sqrt(2.0f);
    expectNear(wide[1], {d, 0, 20 + d});
}

TEST(RouteDriverBends, StraightRunsNoClearanceAndShortLegsAreKept) {
    struct Case {
        std::vector<Vec3> route;
        float clearance;
        Vec3 middle;
    };
    const float shortLeg = 1.0f / std::sqrt(2.0f); // half of a 2-long leg, along the bisector
    for (const Case& c : {Case{{{0, 0, 0}, {0, 0, 10}, {0, 0, 30}}, 3.0f, {0, 0, 10}},
                          Case{{{0, 0, 0}, {0, 0, 20}, {20, 0, 20}}, 0.0f, {0, 0, 20}},
                          Case{{{0, 0, 0}, {0, 0, 2}, {20, 0, 2}}, 3.0f, {-shortLeg, 0, 2 + shortLeg}}}) {
        auto wide = RouteDriver::widenBends(c.route, c.clearance);
        ASSERT_EQ(wide.size(), c.route.size());
        expectNear(wide[1], c.middle);
    }
    // Two points have no bend.
    auto line = RouteDriver::widenBends({{0, 0, 0}, {5, 0, 5}}, 3.0f);
    ASSERT_EQ(line.size(), 2u);
    expectNear(line[1], {5, 0, 5});
}

} // namespace
} // namespace gw::test
