#include "game/vehicles/RouteClearance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

namespace {
// How many detours one leg may grow before the rest of it is taken as it stands.
constexpr int kMaxDepth = 8;
// Lower than this the wheels ride over it (a kerb, a pad).
constexpr float kLowest = 0.5f;

using Post = RouteClearance::Post;
using Point = RouteClearance::Point;

Vec3 flat(Vec3 v) {
    v.y = 0.0f;
    return v;
}

// The collider's shape in the world, as the points that bound it (a box's corners; a round shape's
// centre, with its radius beside it).
struct Extent {
    std::vector<Vec3> points;
    float round = 0.0f;
};

std::optional<Extent> extentOf(const Collider& c) {
    const Transform& t = c.transform();
    ShapeDesc s = c.shape();
    Vec3 abs = glm::abs(t.lossyScale());
    Vec3 centre = t.transformPoint(c.center());
    Quat rot = t.rotation();
    Extent e;
    switch (s.kind) {
    case ShapeDesc::Kind::Box: {
        Vec3 h = glm::abs(s.halfExtents) * abs;
        for (int i = 0; i < 8; ++i)
            e.points.push_back(centre +
                               rot * Vec3{(i & 1 ? h.x : -h.x), (i & 2 ? h.y : -h.y), (i & 4 ? h.z : -h.z)});
        return e;
    }
    case ShapeDesc::Kind::Sphere:
        e.points.push_back(centre);
        e.round = std::abs(s.radius) * std::max({abs.x, abs.y, abs.z});
        return e;
    case ShapeDesc::Kind::Capsule: {
        int axis = std::clamp(s.direction, 0, 2);
        e.round = std::abs(s.radius) * std::max(abs[(axis + 1) % 3], abs[(axis + 2) % 3]);
        Vec3 along{0.0f};
        along[axis] = std::max(0.0f, 0.5f * std::abs(s.height) * abs[axis] - e.round);
        e.points.push_back(centre + rot * along);
        e.points.push_back(centre - rot * along);
        return e;
    }
    case ShapeDesc::Kind::Mesh:
        break;
    }
    return std::nullopt;
}

float interpolatedHeight(Vec3 a, Vec3 b, float along, float length) {
    return length > 0.0f ? a.y + (b.y - a.y) * std::clamp(along / length, 0.0f, 1.0f) : a.y;
}

// The leg from `a` to `b` comes within reach of a post but `except`.
bool crowdedLeg(Vec3 a, Vec3 b, const std::vector<Post>& posts, float halfWidth, int except) {
    Vec3 leg = flat(b - a);
    float length = glm::length(leg);
    for (std::size_t i = 0; i < posts.size(); ++i) {
        if (static_cast<int>(i) == except) continue;
        float along = length > 0.01f
                          ? std::clamp(glm::dot(flat(posts[i].centre - a), leg / length), 0.0f, length)
                          : 0.0f;
        Vec3 nearest = length > 0.01f ? a + leg / length * along : a;
        if (groundDistance(nearest, posts[i].centre) < posts[i].radius + halfWidth) return true;
    }
    return false;
}

bool skipped(const std::vector<int>& skip, int i) {
    return std::find(skip.begin(), skip.end(), i) != skip.end();
}

// Within reach of any post but `except`.
bool crowded(Vec3 at, const std::vector<Post>& posts, float halfWidth, int except) {
    for (std::size_t i = 0; i < posts.size(); ++i)
        if (static_cast<int>(i) != except &&
            groundDistance(at, posts[i].centre) < posts[i].radius + halfWidth)
            return true;
    return false;
}

// Appends the points that take the machine from `a` to `b` clear of the posts, `b` last.
void lead(Vec3 a, Vec3 b, bool bMustPass, const std::vector<Post>& posts, float halfWidth,
          std::vector<int> skip, int depth, std::vector<Point>& out) {
    Vec3 leg = flat(b - a);
    float length = glm::length(leg);
    int hit = -1;
    float hitAlong = std::numeric_limits<float>::infinity();
    if (length > 0.01f && depth < kMaxDepth) {
        Vec3 u = leg / length;
        for (std::size_t i = 0; i < posts.size(); ++i) {
            const Post& p = posts[i];
            float reach = p.radius + halfWidth;
            if (skipped(skip, static_cast<int>(i)) || groundDistance(a, p.centre) < reach ||
                groundDistance(b, p.centre) < reach)
                continue;
            float along = glm::dot(flat(p.centre - a), u);
            float nearest = groundDistance(a + u * std::clamp(along, 0.0f, length), p.centre);
            if (nearest < reach && along < hitAlong) {
                hit = static_cast<int>(i);
                hitAlong = along;
            }
        }
    }
    if (hit < 0) {
        out.push_back({b, bMustPass});
        return;
    }
    const Post& p = posts[hit];
    const float reach = p.radius + halfWidth;
    Vec3 u = leg / length;
    Vec3 left{-u.z, 0.0f, u.x};
    float side = glm::dot(flat(p.centre - a), left);
    Vec3 away = side > 0.0f ? -left : left;
    float lo = std::max(0.0f, hitAlong - reach), hi = std::min(length, hitAlong + reach);
    skip.push_back(hit);
    for (Vec3 s : {away, -away}) {
        float lateral = glm::dot(flat(p.centre - a), s) + reach + RouteClearance::kMargin;
        Vec3 p1 = a + u * lo + s * lateral, p2 = a + u * hi + s * lateral;
        p1.y = interpolatedHeight(a, b, lo, length);
        p2.y = interpolatedHeight(a, b, hi, length);
        if (crowdedLeg(p1, p2, posts, halfWidth, hit)) continue;
        lead(a, p1, true, posts, halfWidth, skip, depth + 1, out);
        lead(p1, p2, true, posts, halfWidth, skip, depth + 1, out);
        lead(p2, b, bMustPass, posts, halfWidth, skip, depth + 1, out);
        return;
    }
    // No room on either side: between this post and its nearest neighbour on the far side from it
    // is the widest way there is, so the leg goes down the middle of that gap.
    Vec3 beside = a + u * hitAlong + away * (reach + RouteClearance::kMargin);
    int other = -1;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < posts.size(); ++i) {
        if (static_cast<int>(i) == hit) continue;
        float d = groundDistance(beside, posts[i].centre);
        if (d < best) {
            best = d;
            other = static_cast<int>(i);
        }
    }
    Vec3 middle = flat(p.centre);
    if (other >= 0) {
        const Post& q = posts[other];
        Vec3 across = flat(q.centre - p.centre);
        float apart = glm::length(across);
        float gap = apart - p.radius - q.radius;
        middle +=
            apart > 0.01f ? across / apart * (gap > 0.0f ? p.radius + 0.5f * gap : 0.5f * apart) : Vec3{0.0f};
        skip.push_back(other);
    }
    middle.y = interpolatedHeight(a, b, hitAlong, length);
    lead(a, middle, true, posts, halfWidth, skip, depth + 1, out);
    lead(middle, b, bMustPass, posts, halfWidth, skip, depth + 1, out);
}

} // namespace

std::vector<Post> RouteClearance::postsOf(PhysicsWorld& physics) {
    std::vector<Post> posts;
    for (Collider* c : physics.staticSolids()) {
        std::optional<Extent> e = extentOf(*c);
        if (!e) continue;
        Vec3 lo{std::numeric_limits<float>::infinity()}, hi{-std::numeric_limits<float>::infinity()};
        for (Vec3 q : e->points) {
            lo = glm::min(lo, q - Vec3{e->round});
            hi = glm::max(hi, q + Vec3{e->round});
        }
        if (hi.y - lo.y < kLowest) continue;
        Vec3 centre = 0.5f * (lo + hi);
        float radius = 0.0f;
        for (Vec3 q : e->points)
            radius = std::max(radius, groundDistance(q, centre) + e->round);
        if (2.0f * radius > kLargestPost) continue;
        posts.push_back({centre, radius});
    }
    return posts;
}

float RouteClearance::halfWidthOf(const GameObject& vehicle) {
    const Transform& t = vehicle.transform();
    const float scaleX = std::abs(t.lossyScale().x);
    float half = 0.0f;
    // Only what moves with the machine's own body: not a load riding in it on a body of its own.
    const Rigidbody* own = vehicle.getComponent<Rigidbody>();
    for (const Collider* c : vehicle.getComponentsInChildren<Collider>()) {
        if (c->isTrigger() || (own && c->attachedRigidbody() != own)) continue;
        std::optional<Extent> e = extentOf(*c);
        if (!e) continue;
        // In the machine's own frame, so that a tilt on a slope does not widen it.
        for (Vec3 q : e->points)
            half = std::max(half, std::abs(t.inverseTransformPoint(q).x) * scaleX + e->round);
    }
    return half;
}

std::vector<Point> RouteClearance::keepClear(const std::vector<Vec3>& route, const std::vector<Post>& posts,
                                             float halfWidth) {
    std::vector<Point> out;
    if (route.empty()) return out;
    std::vector<Vec3> points = route;
    // A bend the mesh put beside a post (at the mesh agent's narrow radius) moves straight out from it.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        for (std::size_t k = 0; k < posts.size(); ++k) {
            const Post& p = posts[k];
            float reach = p.radius + halfWidth;
            Vec3 from = flat(points[i] - p.centre);
            if (glm::length(from) >= reach || glm::length(from) < 0.01f ||
                groundDistance(route.front(), p.centre) < reach ||
                groundDistance(route.back(), p.centre) < reach)
                continue;
            Vec3 moved = p.centre + glm::normalize(from) * (reach + kMargin);
            moved.y = points[i].y;
            if (!crowded(moved, posts, halfWidth, static_cast<int>(k))) points[i] = moved;
        }
    out.push_back({points.front(), false});
    for (std::size_t i = 1; i < points.size(); ++i)
        lead(points[i - 1], points[i], false, posts, halfWidth, {}, 0, out);
    return out;
}

} // namespace gw
