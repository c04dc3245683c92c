/*
 * Runs bakes as one background job at a time and answers path queries from the last mesh taken
 * over. start() gathers the triangles on the calling thread and hands them to a worker; adopt()
 * later moves the result into the members, on whichever thread calls it. The worker works on
 * captured copies, so the members have no lock and these methods belong on one thread. The physics
 * revision stored with each bake tells mesh() and prepare() whether the colliders have changed
 * since.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>
#include <chrono>
#include <thread>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#endif

#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

Navigation::Navigation(World& world) : waitForBake(world.headless()), world_(world) {}

Navigation::~Navigation() {
    if (job_) {
        // Set before the wait, so that the worker gives up at the next tile instead of finishing
        // the bake.
        job_->cancel->store(true);
        job_->result.wait();
    }
}

Navigation& Navigation::of(World& world) {
    if (auto* n = world.service<Navigation>()) return *n;
    auto n = std::make_shared<Navigation>(world);
    world.setService<Navigation>(n);
    return *n;
}

namespace {
// The cores this process may run on: the machine's, or fewer when it is pinned to some.
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
#endif
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one.
    return std::max(1u, std::thread::hardware_concurrency());
}
} // namespace

NavGeometry Navigation::gatherGeometry(PhysicsWorld& physics) {
    NavGeometry g;
    for (Collider* c : physics.staticSolids()) {
        const Transform& t = c->transform();
        ShapeDesc s = c->shape();
        Vec3 scale = t.lossyScale();
        // A mirrored object has negative scale; sizes need its magnitude. Meshes below take the
        // signed scale, since their vertices really are mirrored.
        Vec3 abs = glm::abs(scale);
        Vec3 center = t.transformPoint(c->center());
        Quat rot = t.rotation();
        switch (s.kind) {
        case ShapeDesc::Kind::Box:
            g.addBox(center, rot, glm::abs(s.halfExtents) * abs);
            break;
        case ShapeDesc::Kind::Sphere:
            // A sphere stays a sphere under uneven scale, so the largest axis sets its radius.
            g.addSphere(center, std::abs(s.radius) * std::max({abs.x, abs.y, abs.z}));
            break;
        case ShapeDesc::Kind::Capsule: {
            int axis = std::clamp(s.direction, 0, 2);
            // The radius follows the larger of the two axes across the capsule, the height its own
            // axis. With axis 1 and scale (2, 3, 1), radius 0.5 and height 2 become 1 and 6.
            float across = std::max(abs[(axis + 1) % 3], abs[(axis + 2) % 3]);
            g.addCapsule(center, rot, std::abs(s.radius) * across, std::abs(s.height) * abs[axis], axis);
            break;
        }
        case ShapeDesc::Kind::Mesh:
            g.addMesh(s.vertices, s.indices, trs(center, rot, scale));
            break;
        }
    }
    return g;
}

void Navigation::start() {
    PhysicsWorld& physics = PhysicsWorld::of(world_);
    NavGeometry gathered = gatherGeometry(physics); // brings physics in line
    world_.scene().forEachObject(
        [&](GameObject& o) {
            if (const NavMeshArea* a = o.getComponent<NavMeshArea>(); a && a->enabled()) a->addTo(gathered);
        },
        false);
    auto geometry = std::make_shared<const NavGeometry>(std::move(gathered));
    unsigned threads = bakeThreads;
    if (threads == 0) {
        unsigned cores = usableCores();
        // With 16 cores a waited-for bake gets 8 threads and a background one 4; with a single
        // core the half rounds to 0 and is raised to 1.
        threads = waitForBake ? std::min(cores, 8u) : std::clamp(cores / 2, 1u, 4u);
    }
    Job job;
    // Read after gathering, which syncs physics, so that the number belongs to the triangles just
    // collected.
    job.revision = physics.staticRevision();
    job.cancel = std::make_shared<std::atomic<bool>>(false);
    // The worker gets copies of all it reads; the tiles of the last bake are shared, never changed.
    job.result = std::async(std::launch::async, [geometry, settings = settings_, previous = tiles_, threads,
                                                 cancel = job.cancel, background = !waitForBake] {
#ifdef __linux__
        // Nobody waits for it: it runs only on time the frame leaves over (the tile threads it
        // starts inherit this). A lower priority alone still took a share of a two-core machine and
        // slowed the frames while the objective panel showed.
        if (background) {
            sched_param idle{};
            // Niceness 19 is the fallback when the idle policy is refused.
            if (sched_setscheduler(0, SCHED_IDLE, &idle) != 0) setpriority(PRIO_PROCESS, 0, 19);
        }
#endif
        Result r;
        r.tiles =
            NavMeshBuilder::bakeTiles(*geometry, settings, previous.get(), &r.error, threads, cancel.get());
        // Assembling here too leaves adopt() only pointers to move.
        if (r.tiles) r.mesh = NavMeshBuilder::assemble(*r.tiles, &r.error);
        return r;
    });
    job_ = std::move(job);
    lastBake_ = world_.time().realtimeSinceStartup();
}

bool Navigation::adopt(bool wait) {
    if (!job_) return false;
    if (!wait && job_->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Result r = job_->result.get();
    // Recorded for a failed bake as well, so the same unbakeable colliders are not baked again at
    // every query.
    bakedRevision_ = job_->revision;
    job_.reset();
    baked_ = true;
    ++bakes_;
    // Must come before tiles_ takes r.tiles over.
    lastBakeTiles_ = r.tiles ? r.tiles->baked : 0;
    if (r.mesh) {
        mesh_ = std::move(r.mesh);
        tiles_ = std::move(r.tiles);
        error_.clear();
    } else {
        // The old mesh no longer matches the level, so queries get none. Without tiles_ the next
        // bake has nothing to copy and bakes every tile.
        mesh_.reset();
        tiles_.reset();
        error_ = r.error;
        world_.log().warning(error_);
    }
    return true;
}

void Navigation::prepare() {
    adopt(false);
    if (job_) return;
    PhysicsWorld& physics = PhysicsWorld::of(world_);
    physics.sync();
    if (baked_ && physics.staticRevision() == bakedRevision_) return;
    // Lets the next mesh() call check the colliders without waiting for the rebake interval.
    served_ = false;
    start();
}

bool Navigation::bake() {
    // A running bake is finished first: start() overwrites job_, and the finished tiles can be
    // copied by the new bake.
    adopt(true);
    start();
    adopt(true);
    return mesh_ != nullptr;
}

bool Navigation::baking() {
    adopt(waitForBake);
    return job_ && !mesh_;
}

// The pointer belongs to mesh_ and lasts only until a later call adopts another bake, so callers
// should fetch it again rather than keep it.
const NavMesh* Navigation::mesh() {
    adopt(false);
    if (!baked_ && !job_) {
        // The interval counts from the start of the last bake, not from its end.
        start();
    } else if (!served_ || world_.time().realtimeSinceStartup() - lastBake_ >= minimumRebakeInterval) {
        PhysicsWorld& physics = PhysicsWorld::of(world_);
        physics.sync(); // notices colliders added, removed, moved or reshaped since the last step
        // Compares against the running job if there is one, so a bake that already covers the
        // current colliders is not followed by a needless second.
        if (physics.staticRevision() != latestRevision()) {
            // One bake at a time: the next one copies the tiles of this one.
            if (job_ && waitForBake) adopt(true);
            // When queries do not wait, a running bake postpones this one; a later query compares
            // the revisions again.
            if (!job_) start();
        }
    }
    if (job_ && waitForBake) adopt(true);
    if (mesh_) served_ = true;
    return mesh_.get();
}

bool Navigation::calculatePath(Vec3 from, Vec3 to, NavPath& out, const NavAreaCosts* costs) {
    const NavMesh* m = mesh();
    if (!m) {
        out.clear();
        return false;
    }
    return m->calculatePath(from, to, out, costs);
}

// `out` is written only on success, unlike calculatePath(), which clears its result when there is
// no mesh.
bool Navigation::samplePosition(Vec3 point, float maxDistance, Vec3& out) {
    const NavMesh* m = mesh();
    if (!m) return false;
    auto p = m->samplePosition(point, maxDistance);
    if (!p) return false;
    out = *p;
    return true;
}

} // namespace gw
