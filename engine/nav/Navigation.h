#pragma once
// The navigation service of a World: a navigation mesh baked from the scene's static solid colliders
// (those without a Rigidbody; triggers do not count), and path queries on it.
//
// The mesh is baked on worker threads, off the frame. prepare() starts a bake (a level calls it as it
// loads, while its objective panel shows); the first path query or agent step starts one if nobody
// did. While the first bake of a level runs there is no mesh: queries find no path, baking() says
// why, agents keep their path pending. A level whose static colliders change is baked again when a
// query comes after the change - at most once every `minimumRebakeInterval` seconds of real time,
// and only the tiles whose triangles changed; queries use the previous mesh meanwhile. The first
// query after prepare() always sees the colliders as they are then.
//
// Headless worlds wait for a bake in progress at the query that needs it (waitForBake), so that a
// headless run finds the same paths on every run whatever the threads do.
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavTileSet.h"

namespace gw {

class NavGeometry;
class PhysicsWorld;
class World;

class Navigation {
public:
    explicit Navigation(World& world);
    /// Stops a bake in progress (between tiles) and waits for it.
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;
    static Navigation& of(World& world);

    NavMeshSettings& settings() { return settings_; }
    float minimumRebakeInterval = 2.0f;
    /// Queries wait for a bake in progress rather than answer without it. On in headless worlds.
    bool waitForBake = true;
    /// Worker threads of a bake; 0 picks: every core (up to 8) when queries wait for it, else half
    /// the cores (up to 4), leaving the others to the frame.
    unsigned bakeThreads = 0;

    /// Starts a bake in the background unless one runs or the mesh is of the colliders as they are.
    void prepare();
    /// Bakes now and waits for it; false (with the reason in the log) when nothing is walkable.
    bool bake();
    /// A bake is running and there is no mesh to answer from until it ends (never so when queries
    /// wait for bakes: this waits too).
    bool baking();
    /// The current mesh (bake started or re-baked first if due); nullptr when there is nothing
    /// walkable, or while the first bake runs.
    const NavMesh* mesh();
    /// Path over every area type, weighed by `costs` when given; false (and an invalid, empty path)
    /// when there is none.
    bool calculatePath(Vec3 from, Vec3 to, NavPath& out, const NavAreaCosts* costs = nullptr);
    /// The nearest point of the mesh within `maxDistance`.
    bool samplePosition(Vec3 point, float maxDistance, Vec3& out);
    /// Bakes finished so far, and how many tiles the last one baked (the others it copied).
    int bakeCount() const { return bakes_; }
    int lastBakeTiles() const { return lastBakeTiles_; }
    const std::string& lastError() const { return error_; }
    /// The tiles of the current mesh, as baked.
    const NavTileSet* tiles() const { return tiles_.get(); }

    /// The triangles the mesh is baked from, gathered from the physics world's static colliders.
    static NavGeometry gatherGeometry(PhysicsWorld& physics);

private:
    struct Result {
        std::shared_ptr<NavTileSet> tiles;
        std::unique_ptr<NavMesh> mesh;
        std::string error;
    };
    struct Job {
        std::uint64_t revision = 0;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::future<Result> result;
    };
    void start();
    /// Takes the result of the bake in progress when it is done (or, with `wait`, once it is).
    bool adopt(bool wait);
    std::uint64_t latestRevision() const { return job_ ? job_->revision : bakedRevision_; }

    World& world_;
    NavMeshSettings settings_;
    std::unique_ptr<NavMesh> mesh_;
    std::shared_ptr<NavTileSet> tiles_;
    std::optional<Job> job_;
    std::uint64_t bakedRevision_ = 0;
    bool baked_ = false;
    // A mesh has been given to a query since the last prepare().
    bool served_ = false;
    double lastBake_ = -1e9;
    int bakes_ = 0;
    int lastBakeTiles_ = 0;
    std::string error_;
};

} // namespace gw
