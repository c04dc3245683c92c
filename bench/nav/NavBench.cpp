// A 300 m x 300 m level with obstacles: baking its navigation mesh (target at most 250 ms), and a path
// query across it side by side with the same query made on Detour alone (target: ratio at most 1.05).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/nav/NavMeshBuilder.h"

namespace {

using namespace gw;

// The boxes are given by half extents: the ground is centred 0.5 m down with a half height of 0.5,
// so its top lies at y = 0 and everything else stands on that plane.
NavGeometry level() {
    NavGeometry g;
    const Quat id(1, 0, 0, 0);
    g.addBox({0, -0.5f, 0}, id, {150, 0.5f, 150});
    // A fixed scatter of 300 buildings, walls and crates (a small LCG keeps it the same every run).
    std::uint32_t seed = 12345;
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. Dropping the low 8
    // bits leaves 24, as many as a float holds exactly, so the result lies in [0, 1) and never
    // rounds up to 1.
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 300; ++i) {
        // Centres keep within 140 m of the origin on x and z, and half extents there stay below 7
        // m. Turned to any angle such a box reaches at most about 9.9 m from its centre, so it
        // never hangs over the ground's edge at 150 m.
        Vec3 c(-140.0f + 280.0f * rnd(), 0, -140.0f + 280.0f * rnd());
        Vec3 h(1.0f + 6.0f * rnd(), 1.0f + 4.0f * rnd(), 1.0f + 6.0f * rnd());
        c.y = h.y;
        g.addBox(c, angleAxis(90.0f * rnd(), {0, 1, 0}), h);
    }
    // Long walls with gaps, so that paths wind.
    for (int k = 0; k < 5; ++k) {
        float z = -100.0f + 50.0f * k;
        // Even walls are open at the negative x end, odd ones at the positive end. For k = 0 the
        // wall is centred at x = 25 and spans -90 to 140, leaving 60 m free on one side and 10 m
        // on the other.
        float gap = (k % 2 ? 100.0f : -100.0f);
        g.addBox({gap > 0 ? -25.0f : 25.0f, 2, z}, id, {115, 2, 0.5f});
    }
    return g;
}

void BM_BakeLevel(benchmark::State& state) {
    // Built outside the loop, so that the time covers the bake and not the making of the geometry.
    NavGeometry g = level();
    int polys = 0;
    for (auto _ : state) {
        auto mesh = NavMeshBuilder::build(g, {});
        // A failed bake shows as -1 polygons instead of stopping the benchmark.
        polys = mesh ? mesh->polygonCount() : -1;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polys;
    state.counters["triangles"] = g.triangleCount();
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A crate moved on the baked level: only the tiles it touches are baked again, the others copied.
void BM_RebakeAfterACrateMoved(benchmark::State& state) {
    NavGeometry before = level();
    before.addBox({40, 1, 40}, Quat(1, 0, 0, 0), {1, 1, 1});
    NavGeometry after = level();
    after.addBox({42, 1, 40}, Quat(1, 0, 0, 0), {1, 1, 1});
    // The null third argument means there is no earlier bake to copy from. This result then serves
    // as the earlier bake in every iteration; passing on the newest one instead would leave
    // nothing changed from the second iteration on.
    auto base = NavMeshBuilder::bakeTiles(before, {}, nullptr);
    if (!base) {
        state.SkipWithError("bake failed");
        return;
    }
    int baked = 0;
    for (auto _ : state) {
        auto tiles = NavMeshBuilder::bakeTiles(after, {}, base.get());
        baked = tiles ? tiles->baked : -1;
        benchmark::DoNotOptimize(tiles);
    }
    state.counters["tiles_baked"] = baked;
    state.counters["tiles"] = static_cast<double>(base->tiles.size());
}
BENCHMARK(BM_RebakeAfterACrateMoved)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Detour alone: the calls a game makes for a path with its corners on the detailed surface.
class RawPath {
public:
    // The query keeps a pointer to the mesh, so the mesh must outlive this object. 16384 caps the
    // nodes a search may use.
    explicit RawPath(const dtNavMesh& mesh) : query_(dtAllocNavMeshQuery()) { query_->init(&mesh, 16384); }
    ~RawPath() { dtFreeNavMeshQuery(query_); }
    // The destructor frees the query, so a copy would free it a second time.
    RawPath(const RawPath&) = delete;
    RawPath& operator=(const RawPath&) = delete;
    // Snaps both ends to the mesh, finds the corridor of polygons between them, pulls it straight
    // into corners and then lifts those onto the detail surface. Returns the number of corners, or
    // 0 when an end has no polygon nearby or no corridor comes back.
    int corners(const float* from, const float* to) {
        // Half extents of the search box: 2 m to each side and 4 m up and down.
        const float ext[3] = {2, 4, 2};
        dtPolyRef a = 0, b = 0;
        float pa[3], pb[3];
        query_->findNearestPoly(from, ext, &filter_, &a, pa);
        query_->findNearestPoly(to, ext, &filter_, &b, pb);
        // A ref stays 0 when the box holds no polygon that the filter accepts.
        if (!a || !b) return 0;
        int n = 0;
        query_->findPath(a, b, pa, pb, &filter_, polys_, &n, 4096);
        if (n == 0) return 0;
        int c = 0;
        // The limits 4096 and 1024 passed to Detour must match the sizes of the member arrays,
        // with three floats to a corner.
        query_->findStraightPath(pa, pb, polys_, n, straight_, nullptr, refs_, &c, 1024);
        // A corner with ref 0, as Detour gives the end point, has no polygon to ask and keeps the
        // height it has.
        for (int i = 0; i < c; ++i)
            if (refs_[i]) query_->getPolyHeight(refs_[i], &straight_[i * 3], &straight_[i * 3 + 1]);
        return c;
    }

private:
    dtNavMeshQuery* query_;
    dtQueryFilter filter_;
    dtPolyRef polys_[4096];
    float straight_[1024 * 3];
    dtPolyRef refs_[1024];
};

void BM_PathAcross(benchmark::State& state) {
    auto mesh = NavMeshBuilder::build(level(), {});
    if (!mesh) {
        state.SkipWithError("bake failed");
        return;
    }
    // Searches the engine's own baked mesh, so both sides work on the same polygons. It is
    // declared after the mesh and so destroyed before it.
    auto raw = std::make_unique<RawPath>(mesh->detour());
    const Vec3 from(-145, 0, -145), to(145, 0, 145);
    NavPath path;
    int rawCorners = 0;
    double te = 0, tr = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        mesh->calculatePath(from, to, path);
        auto t1 = Clock::now();
        // Detour reads three floats from each pointer, which relies on x, y and z lying next to
        // each other in Vec3.
        rawCorners = raw->corners(&from.x, &to.x);
        auto t2 = Clock::now();
        te += std::chrono::duration<double, std::micro>(t1 - t0).count();
        tr += std::chrono::duration<double, std::micro>(t2 - t1).count();
        benchmark::DoNotOptimize(path);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = te / n;
    state.counters["raw_us"] = tr / n;
    state.counters["ratio"] = tr > 0 ? te / tr : 0.0;
    state.counters["corners"] = static_cast<double>(path.corners.size());
    state.counters["raw_corners"] = rawCorners;
    state.counters["length"] = path.length();
    // Reported as 1 for a complete path and 0 for any other status.
    state.counters["complete"] = path.status == NavMeshPathStatus::PathComplete;
}
BENCHMARK(BM_PathAcross)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {
// Compares bake settings on the same level (time of a bake, and of the path across it).
void BM_BakeVariant(benchmark::State& state) {
    NavMeshSettings s;
    // Whole-number arguments carry the cell size in hundredths: 30 becomes 0.3.
    s.cellSize = state.range(0) / 100.0f;
    s.tileSize = static_cast<int>(state.range(1));
    s.partition = static_cast<NavMeshSettings::Partition>(state.range(2));
    s.edgeMaxLength = static_cast<float>(state.range(3));
    s.detailSampleDistance = static_cast<float>(state.range(4));
    s.regionMergeSize = static_cast<int>(state.range(5));
    NavGeometry g = level();
    std::unique_ptr<NavMesh> mesh;
    std::string error;
    for (auto _ : state)
        mesh = NavMeshBuilder::build(g, s, &error);
    if (!mesh) {
        state.SkipWithError(error.c_str());
        return;
    }
    NavPath path;
    auto t0 = std::chrono::steady_clock::now();
    // The path is timed after the bake loop, on the mesh of the last bake. The lowest mean of five
    // rounds of 200 queries is kept, as a disturbance can only make a round slower.
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i)
            mesh->calculatePath({-145, 0, -145}, {145, 0, 145}, path);
        auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count() / 200.0);
    }
    state.counters["path_us"] = best;
    state.counters["polygons"] = mesh->polygonCount();
}
// The lists stand in the order of range(0) to range(5) above. Their product gives 2 x 2 x 2 = 8
// variants, each baked twice.
BENCHMARK(BM_BakeVariant)
    ->ArgsProduct({{30, 50}, {128, 256}, {0, 2}, {0}, {6}, {20}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
} // namespace
