#pragma once
// Keeps a machine's width clear of the small static things a route passes: pines, boulders, posts.
// The navigation mesh is baked for a narrow agent, so its straight legs may pass a trunk closer than
// half a dumper's width; a leg that does gets a detour beside the post, on the side away from it, and
// a leg through a gap too narrow for a detour goes down the gap's middle. Legs that are clear stay
// exactly as they were, so routes without such posts near them do not change.
#include <vector>

#include "engine/core/Math.h"

namespace gw {

class GameObject;
class PhysicsWorld;

class RouteClearance {
public:
    /// A thing to pass round, seen from above: a disc that covers its footprint.
    struct Post {
        Vec3 centre{0.0f};
        float radius = 0.0f;
    };
    /// A route point, and whether the driver must go through it rather than cut past it.
    struct Point {
        Vec3 at{0.0f};
        bool mustPass = false;
    };

    /// The static solids small enough to drive round (a footprint up to kLargestPost across):
    /// larger ones (walls, buildings, slabs, the ground) are the mesh's to route round.
    static std::vector<Post> postsOf(PhysicsWorld& physics);
    /// Half the machine's width: the farthest any of its solid colliders reaches to either side.
    static float halfWidthOf(const GameObject& vehicle);
    /// `route` with each inner point pushed out of any post's reach and each leg that passes a post
    /// closer than `halfWidth` led round it. The first and last points stay where they are; a post
    /// the start or the end lies within reach of is left out (the machine has to go there).
    static std::vector<Point> keepClear(const std::vector<Vec3>& route, const std::vector<Post>& posts,
                                        float halfWidth);

    /// Room kept between the machine's side and a post, over its half-width.
    static constexpr float kMargin = 0.4f;
    static constexpr float kLargestPost = 8.0f;
};

} // namespace gw
