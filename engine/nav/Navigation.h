#pragma once
// The navigation service of a World: a navigation mesh baked from the scene's static solid colliders
// (those without a Rigidbody; triggers do not count), and path queries on it.
//
// The mesh is baked when it is first needed after a level has loaded (the first path query or agent
// step), and baked again when needed after the static colliders have changed - at most once every
// `minimumRebakeInterval` seconds of real time, so that a level whose static geometry moves does not
// bake every frame. bake() forces a bake at once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavPath.h"

namespace gw {

class NavGeometry;
class PhysicsWorld;
class World;

class Navigation {
public:
    explicit Navigation(World& world) : world_(world) {}
    static Navigation& of(World& world);

    NavMeshSettings& settings() { return settings_; }
    float minimumRebakeInterval = 2.0f;

    /// Bakes now; false (with the reason in the log) when the scene has nothing walkable.
    bool bake();
    /// The current mesh, baked or re-baked first if due; nullptr when there is nothing walkable.
    const NavMesh* mesh();
    /// Path over every area type; false (and an invalid, empty path) when there is none.
    bool calculatePath(Vec3 from, Vec3 to, NavPath& out);
    /// The nearest point of the mesh within `maxDistance`.
    bool samplePosition(Vec3 point, float maxDistance, Vec3& out);
    int bakeCount() const { return bakes_; }
    const std::string& lastError() const { return error_; }

    /// The triangles the mesh is baked from, gathered from the physics world's static colliders.
    static NavGeometry gatherGeometry(PhysicsWorld& physics);

private:
    World& world_;
    NavMeshSettings settings_;
    std::unique_ptr<NavMesh> mesh_;
    std::uint64_t bakedRevision_ = 0;
    bool baked_ = false;
    double lastBake_ = -1e9;
    int bakes_ = 0;
    std::string error_;
};

} // namespace gw
