// How the bot's routes keep a machine's width clear of pines, boulders and posts: a leg that passes
// one too close is led round it, a leg through a gap goes where the gap has room, and a leg with
// room enough is left exactly as the mesh gave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/RouteClearance.h"

namespace gw::test {
namespace {

using Post = RouteClearance::Post;
using Point = RouteClearance::Point;

constexpr float kHalfWidth = 1.3f; // a dumper's

// The least room between the machine's side (kHalfWidth from the line it drives) and a post's disc.
float leastRoom(const std::vector<Point>& route, const Post& p) {
    float least = std::numeric_limits<float>::infinity();
    for (std::size_t i = 1; i < route.size(); ++i) {
        Vec3 a = route[i - 1].at, b = route[i].at;
        a.y = b.y = 0.0f;
        Vec3 c = p.centre;
        c.y = 0.0f;
        Vec3 ab = b - a;
        float t =
            glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(c - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
        least = std::min(least, glm::length(a + ab * t - c) - p.radius - kHalfWidth);
    }
    return least;
}

TEST(RouteClearance, ALegPastAPostIsLedRoundItOnlyWhereThePostIsWithinHalfTheWidth) {
    const std::vector<Vec3> straight = {{0, 0, 0}, {0, 0, 40}};
    struct Case {
        std::string what;
        std::vector<Post> posts;
        bool changed;
    };
    const Case cases[] = {
        {"a pine 0.8 m beside the line", {{{0.8f, 0, 20}, 0.42f}}, true},
        {"a boulder across the line", {{{0, 0, 20}, 2.4f}}, true},
        {"a pine 2 m beside the line (room enough)", {{{2.0f, 0, 20}, 0.42f}}, false},
        {"a pine past the end of the leg", {{{0, 0, 45}, 0.42f}}, false},
        {"the target beside a boulder (the machine has to go there)", {{{1.0f, 0, 41}, 2.0f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Point> route = RouteClearance::keepClear(straight, c.posts, kHalfWidth);
        ASSERT_GE(route.size(), 2u);
        EXPECT_EQ(route.front().at, straight.front());
        EXPECT_EQ(route.back().at, straight.back());
        if (!c.changed) {
            ASSERT_EQ(route.size(), 2u);
            EXPECT_FALSE(route.back().mustPass);
            continue;
        }
        EXPECT_GT(route.size(), 2u);
        EXPECT_GE(leastRoom(route, c.posts[0]), RouteClearance::kMargin - 1e-3f);
        // Round on the side away from the post (the pine stands east of the line: west of it).
        for (std::size_t i = 1; i + 1 < route.size(); ++i) {
            EXPECT_TRUE(route[i].mustPass);
            if (c.posts[0].centre.x > 0.0f) {
                EXPECT_LT(route[i].at.x, 0.0f);
            }
        }
    }
}

TEST(RouteClearance, AGapWiderThanTheMachineIsTakenClearOfBothSidesANarrowerOneDownItsMiddle) {
    // A bank of three boulders across the way, its one gap `gap` metres between the boulders' sides
    // (the other is 1 m), and a leg 1.5 m west of the gap's east boulder.
    struct Case {
        float gap;
        bool clearOfBoth;
    };
    for (const Case& c : {Case{4.0f, true}, Case{2.0f, false}}) {
        SCOPED_TRACE(c.gap);
        const float r = 1.5f;
        const Post east{{1.5f, 0, 20}, r}, west{{1.5f - 2 * r - c.gap, 0, 20}, r},
            farEast{{1.5f + 2 * r + 1, 0, 20}, r};
        std::vector<Point> route =
            RouteClearance::keepClear({{0, 0, 0}, {0, 0, 40}}, {west, east, farEast}, kHalfWidth);
        ASSERT_GT(route.size(), 2u);
        if (c.clearOfBoth) {
            EXPECT_GE(leastRoom(route, east), RouteClearance::kMargin - 1e-3f);
            EXPECT_GE(leastRoom(route, west), 0.0f);
            EXPECT_GE(leastRoom(route, farEast), 0.0f);
        } else {
            // No room to keep the width clear of either: the way through is the gap's middle.
            const float middle = 0.5f * (east.centre.x - r + west.centre.x + r);
            bool throughMiddle = false;
            for (const Point& p : route)
                throughMiddle |=
                    std::abs(p.at.x - middle) < 1e-3f && std::abs(p.at.z - 20.0f) < 1e-3f && p.mustPass;
            EXPECT_TRUE(throughMiddle);
            EXPECT_LT(leastRoom(route, east), 0.0f);
        }
    }
}

TEST(RouteClearance, ABendTheMeshPutBesideAPineMovesOutFromIt) {
    // The mesh's corner 0.5 m from a trunk, as its narrow agent leaves it.
    const Post pine{{0, 0, 20}, 0.42f};
    std::vector<Point> route =
        RouteClearance::keepClear({{0, 0, 0}, {1.0f, 0, 20}, {0, 0, 40}}, {pine}, kHalfWidth);
    EXPECT_GE(leastRoom(route, pine), 0.0f);
    EXPECT_GT(route[1].at.x, pine.radius + kHalfWidth);
}

TEST(RouteClearance, PostsAreTheSmallTallStaticSolidsAndTheWidthComesFromTheMachine) {
    World world;
    auto box = [&](const std::string& name, Vec3 at, Vec3 size) -> GameObject& {
        GameObject& o = world.scene().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    };
    box("Pine", {10, 2, 0}, {0.6f, 4, 0.6f});
    box("Wall", {0, 1, 30}, {40, 2, 0.5f});    // the mesh's to route round
    box("Pad", {-10, 0.05f, 0}, {4, 0.1f, 4}); // driven over
    GameObject& zone = box("Zone", {20, 1, 0}, {2, 2, 2});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    GameObject& cart = box("Cart", {30, 1, 0}, {1, 1, 1});
    cart.addComponent<Rigidbody>();
    std::vector<Post> posts = RouteClearance::postsOf(PhysicsWorld::of(world));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NEAR(posts[0].centre.x, 10.0f, 1e-4f);
    EXPECT_NEAR(posts[0].radius, 0.3f * std::sqrt(2.0f), 1e-4f);

    // A machine 2.4 m wide turned a quarter round: its half-width is across its own right.
    GameObject& machine = world.scene().createObject("Machine");
    machine.transform().setPosition({0, 0, -20});
    machine.transform().setLocalEulerAngles({0, 90, 0});
    GameObject& body = world.scene().createObject("Body");
    body.transform().setParent(&machine.transform(), false);
    body.addComponent<BoxCollider>().setSize({2.4f, 2, 6});
    EXPECT_NEAR(RouteClearance::halfWidthOf(machine), 1.2f, 1e-4f);
}

} // namespace
} // namespace gw::test
