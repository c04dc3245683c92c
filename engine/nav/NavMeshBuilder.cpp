/*
 * Bakes level triangles into navigation tiles and joins the tiles into a mesh. bakeTiles() lays a
 * grid over the level, sorts triangles into its cells, fingerprints each tile's input and copies
 * tiles whose fingerprint matches the previous bake; worker threads run buildTile() on the others.
 * The resulting tile set holds plain bytes, which assemble() copies into a new Detour mesh, so one
 * set can serve several meshes and later bakes. Failures come back as null with a message in
 * errorOut when the caller gave one.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace gw {

namespace {

// Owns the intermediate Recast objects of one tile, so each early return in buildTile() releases
// what was built so far. Recast's free functions accept null, which covers stages not reached.
struct TileBuild {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~TileBuild() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Smallest power of two not below v: 5 gives 8, 8 gives 8, and 0 or 1 gives 1.
unsigned int nextPow2(unsigned int v) {
    unsigned int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Position of the highest set bit: 8 gives 3, and 0 gives 0.
unsigned int ilog2(unsigned int v) {
    unsigned int r = 0;
    while (v >>= 1)
        ++r;
    return r;
}

// One tile's Detour data, or an empty vector when the tile has nothing walkable.
bool buildTile(rcContext& ctx, const NavGeometry& geo, const std::vector<int>& tileTris, const rcConfig& base,
               int tx, int tz, const float* origin, float tileWorld, NavMeshSettings::Partition partition,
               unsigned char*& data, int& dataSize, std::string& error) {
    // Returning true with data still null means an empty tile, not a failure. Otherwise the buffer
    // belongs to the caller, who releases it with dtFree.
    data = nullptr;
    dataSize = 0;
    rcConfig cfg = base;
    // The tile is built with a border on each side, so that its edges see the same surroundings as
    // its neighbour's. With cells of 0.25, 64 cells per tile and a border of 5, tile 1 from origin
    // 0 spans 14.75 to 33.25 instead of 16 to 32.
    cfg.bmin[0] = origin[0] + tx * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmin[1] = base.bmin[1];
    cfg.bmin[2] = origin[2] + tz * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = origin[0] + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
    cfg.bmax[1] = base.bmax[1];
    cfg.bmax[2] = origin[2] + (tz + 1) * tileWorld + cfg.borderSize * cfg.cs;

    TileBuild b;
    b.hf = rcAllocHeightfield();
    if (!b.hf ||
        !rcCreateHeightfield(&ctx, *b.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for a heightfield";
        return false;
    }
    const float* verts = geo.vertices().data();
    const int* tris = geo.triangles().data();
    // Only indices are gathered; they still point into the geometry's whole vertex array.
    std::vector<int> chunk;
    chunk.reserve(tileTris.size() * 3);
    for (int t : tileTris)
        chunk.insert(chunk.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
    int nt = static_cast<int>(tileTris.size());
    // Zero means not walkable. The marking call raises just the triangles within the slope limit,
    // while steep ones stay at zero and are still rasterised, so that walls block.
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, geo.vertexCount(), chunk.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, geo.vertexCount(), chunk.data(), areas.data(), nt, *b.hf,
                              cfg.walkableClimb)) {
        error = "rasterising the level's triangles failed";
        return false;
    }
    // The order matters: this filter can make low obstacles walkable again, so it runs before the
    // two that take away ledges and spots without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.hf);

    b.chf = rcAllocCompactHeightfield();
    if (!b.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf, *b.chf)) {
        error = "building a compact heightfield failed";
        return false;
    }
    rcFreeHeightField(b.hf);
    // Freed early because the compact form replaces it; the null keeps the destructor from freeing
    // it twice.
    b.hf = nullptr;
    // Pulls the ground back from walls and drops by the agent's radius, so that queries can treat
    // the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) {
        error = "eroding the walkable area failed";
        return false;
    }
    // Marked before regions are built, so that polygons split along the box edges. Recast leaves
    // unwalkable spans alone, and where boxes overlap the later one wins.
    for (const NavGeometry::AreaBox& box : geo.areaBoxes())
        rcMarkBoxArea(&ctx, &box.min.x, &box.max.x, static_cast<unsigned char>(box.area), *b.chf);
    bool regions = false;
    // Only the watershed method needs the distance field. The layers method takes no merge size.
    switch (partition) {
    case NavMeshSettings::Partition::Watershed:
        regions = rcBuildDistanceField(&ctx, *b.chf) &&
                  rcBuildRegions(&ctx, *b.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
        break;
    case NavMeshSettings::Partition::Monotone:
        regions =
            rcBuildRegionsMonotone(&ctx, *b.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
        break;
    case NavMeshSettings::Partition::Layers:
        regions = rcBuildLayerRegions(&ctx, *b.chf, cfg.borderSize, cfg.minRegionArea);
        break;
    }
    if (!regions) {
        error = "building regions failed";
        return false;
    }
    b.cset = rcAllocContourSet();
    if (!b.cset || !rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset)) {
        error = "building contours failed";
        return false;
    }
    // No contours means no ground here, which is normal for a tile of walls alone.
    if (b.cset->nconts == 0) return true;
    b.pmesh = rcAllocPolyMesh();
    if (!b.pmesh || !rcBuildPolyMesh(&ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh)) {
        error = "building polygons failed";
        return false;
    }
    b.dmesh = rcAllocPolyMeshDetail();
    if (!b.dmesh || !rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *b.dmesh)) {
        error = "building the detail mesh failed";
        return false;
    }
    if (b.pmesh->npolys == 0) return true;
    // Recast leaves the flags at zero, and Detour's default filter rejects a polygon with no flag
    // set, so without this loop queries would find nothing.
    for (int i = 0; i < b.pmesh->npolys; ++i)
        b.pmesh->flags[i] = 1; // every area type is walkable

    dtNavMeshCreateParams params{};
    params.verts = b.pmesh->verts;
    params.vertCount = b.pmesh->nverts;
    params.polys = b.pmesh->polys;
    params.polyAreas = b.pmesh->areas;
    params.polyFlags = b.pmesh->flags;
    params.polyCount = b.pmesh->npolys;
    params.nvp = b.pmesh->nvp;
    params.detailMeshes = b.dmesh->meshes;
    params.detailVerts = b.dmesh->verts;
    params.detailVertsCount = b.dmesh->nverts;
    params.detailTris = b.dmesh->tris;
    params.detailTriCount = b.dmesh->ntris;
    // Back from whole cells to world units, so the tile records the rounded sizes it was really
    // built with.
    params.walkableHeight = cfg.walkableHeight * cfg.ch;
    params.walkableRadius = cfg.walkableRadius * cfg.cs;
    params.walkableClimb = cfg.walkableClimb * cfg.ch;
    params.tileX = tx;
    // Detour calls the second grid axis y; here it runs along world z.
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, b.pmesh->bmin);
    rcVcopy(params.bmax, b.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "a tile has too many polygons or vertices for Detour";
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::build(const NavGeometry& geo, const NavMeshSettings& s,
                                               std::string* errorOut) {
    // With no previous set to copy from, each tile that has triangles is baked.
    std::shared_ptr<NavTileSet> tiles = bakeTiles(geo, s, nullptr, errorOut);
    return tiles ? assemble(*tiles, errorOut) : nullptr;
}

std::shared_ptr<NavTileSet> NavMeshBuilder::bakeTiles(const NavGeometry& geo, const NavMeshSettings& s,
                                                      const NavTileSet* previous, std::string* errorOut,
                                                      unsigned threads, const std::atomic<bool>* cancel) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<NavTileSet> {
        if (errorOut) *errorOut = "navigation mesh bake: " + why;
        return nullptr;
    };
    if (geo.empty()) return fail("the level has no static colliders to walk on");
    // The cell sizes are divisors below, so zero must be turned away before the configuration is
    // filled in.
    if (s.cellSize <= 0.0f || s.cellHeight <= 0.0f || s.tileSize < 16)
        return fail("cell size and height must be positive and tiles at least 16 cells");

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the agent each time: height and radius up, climb down. With cells 0.2
    // high and 0.25 wide, a height of 1.75 becomes 9 cells, a climb of 0.5 becomes 2 and a radius
    // of 0.4 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give the side of a square, Recast wants its area in cells: 8 becomes 64.
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    // The most corners Detour allows in one polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // Erosion also eats inward from the cut edge of the tile; a border wider than the radius keeps
    // that loss outside the tile proper.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // Recast takes either 0, which turns height sampling off, or at least 0.9 cells.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    Vec3 bmin = geo.boundsMin(), bmax = geo.boundsMax();
    // Only the heights are set here; buildTile() fills in x and z for its own tile.
    cfg.bmin[1] = bmin.y;
    cfg.bmax[1] = bmax.y + s.agentHeight;
    float tileWorld = cfg.tileSize * cfg.cs;
    // At least one tile even when the level has no extent on an axis. A width of 100 with tiles of
    // 16 gives 6.25, so 7 tiles.
    int tilesX = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / tileWorld)));
    int tilesZ = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / tileWorld)));
    // Multiplied as long long so that a huge grid cannot overflow before the test. The limit
    // matches the 14 tile bits that assemble() allows.
    if (static_cast<long long>(tilesX) * tilesZ > (1 << 14))
        return fail("the level is too large for its tile size (more than 16384 tiles)");

    auto set = std::make_shared<NavTileSet>();
    set->origin = bmin;
    set->top = cfg.bmax[1];
    set->tileWorld = tileWorld;
    set->tilesX = tilesX;
    set->tilesZ = tilesZ;
    set->settings = s;
    set->tiles.resize(static_cast<std::size_t>(tilesX * tilesZ));
    const float origin[3] = {bmin.x, bmin.y, bmin.z};

    // Triangles by tile: each goes to every tile its bounds (plus the border) overlap.
    std::vector<std::vector<int>> byTile(set->tiles.size());
    const auto& v = geo.vertices();
    const auto& t = geo.triangles();
    float border = cfg.borderSize * cfg.cs;
    for (int i = 0; i < geo.triangleCount(); ++i) {
        float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        for (int k = 0; k < 3; ++k) {
            int vi = t[i * 3 + k];
            minX = std::min(minX, v[vi * 3]);
            maxX = std::max(maxX, v[vi * 3]);
            minZ = std::min(minZ, v[vi * 3 + 2]);
            maxZ = std::max(maxZ, v[vi * 3 + 2]);
        }
        // With tiles of 16 and a border of 1.25, a triangle ending at 15.5 also reaches tile 1, as
        // 16.75 / 16 rounds down to 1. The clamp keeps triangles at the level's edge inside the
        // grid.
        int x0 =
            std::clamp(static_cast<int>(std::floor((minX - border - bmin.x) / tileWorld)), 0, tilesX - 1);
        int x1 =
            std::clamp(static_cast<int>(std::floor((maxX + border - bmin.x) / tileWorld)), 0, tilesX - 1);
        int z0 =
            std::clamp(static_cast<int>(std::floor((minZ - border - bmin.z) / tileWorld)), 0, tilesZ - 1);
        int z1 =
            std::clamp(static_cast<int>(std::floor((maxZ + border - bmin.z) / tileWorld)), 0, tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                byTile[static_cast<std::size_t>(z * tilesX + x)].push_back(i);
    }
    // What each tile is baked from; a tile of the previous bake with the same is copied, not baked.
    bool reuse = previous && set->sameGrid(*previous);
    std::vector<std::size_t> todo;
    for (std::size_t i = 0; i < byTile.size(); ++i) {
        // A tile without triangles gets 0, which later code reads as nothing to bake.
        std::uint64_t h = byTile[i].empty() ? 0 : 1469598103934665603ull;
        for (int tri : byTile[i])
            for (int k = 0; k < 3; ++k)
                for (int c = 0; c < 3; ++c) {
                    std::uint32_t bits;
                    // Hashes the exact bits of each coordinate, in triangle order. The smallest
                    // move, or the same triangles added in another order, therefore causes a new
                    // bake.
                    std::memcpy(&bits, &v[static_cast<std::size_t>(t[tri * 3 + k]) * 3 + c], sizeof bits);
                    h = (h ^ bits) * 1099511628211ull;
                }
        // The area boxes are few: each tile's fingerprint has them all.
        if (h)
            for (const NavGeometry::AreaBox& box : geo.areaBoxes()) {
                // Changing one box therefore rebakes every tile that has triangles, even those far
                // from it.
                const float values[7] = {box.min.x, box.min.y, box.min.z,      box.max.x,
                                         box.max.y, box.max.z, float(box.area)};
                for (float f : values) {
                    std::uint32_t bits;
                    std::memcpy(&bits, &f, sizeof bits);
                    h = (h ^ bits) * 1099511628211ull;
                }
            }
        set->tiles[i].source = h;
        // Copied data may be empty: a tile that had triangles but no walkable ground is recognised
        // too and not baked again.
        if (reuse && previous->tiles[i].source == h)
            set->tiles[i].data = previous->tiles[i].data;
        else if (h)
            todo.push_back(i);
    }
    // Counts the tiles that need baking, without copied or empty ones.
    set->baked = static_cast<int>(todo.size());

    // Tiles are independent: bake them on several threads; each lands in its own place, so the mesh
    // is the same whatever the scheduling.
    std::vector<std::string> errors(todo.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // One context per thread, with logging and timing switched off.
        rcContext ctx(false);
        for (std::size_t k = next++; k < todo.size(); k = next++) {
            // Looked at between tiles, so a tile already started is finished first.
            if (cancel && cancel->load()) return;
            std::size_t i = todo[k];
            // Undoes z * tilesX + x: with 7 tiles across, index 17 is x = 3, z = 2.
            int x = static_cast<int>(i) % tilesX, z = static_cast<int>(i) / tilesX;
            unsigned char* data = nullptr;
            int size = 0;
            if (buildTile(ctx, geo, byTile[i], cfg, x, z, origin, tileWorld, s.partition, data, size,
                          errors[k]) &&
                data) {
                set->tiles[i].data.assign(data, data + size);
            }
            // The bytes were copied into the set, so Detour's buffer goes back to Detour's
            // allocator; null is fine here.
            dtFree(data);
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // No more threads than tiles. With nothing to bake this still yields 1, and the worker returns
    // at once.
    threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(todo.size())));
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works as well.
    for (unsigned n = 1; n < threads; ++n)
        pool.emplace_back(worker);
    worker();
    // The threads use local variables of this function, so they must be finished before the
    // results are read or the function returns.
    for (auto& th : pool)
        th.join();
    // A cancelled set has fingerprints without data for the skipped tiles. Passed on as a previous
    // bake, it would make those tiles look empty, so it is dropped.
    if (cancel && cancel->load()) return fail("cancelled");
    // One failed tile fails the bake. Going through the list in order reports the lowest failing
    // tile, whichever thread finished first.
    for (const std::string& e : errors)
        if (!e.empty()) return fail(e);
    return set;
}

std::unique_ptr<NavMesh> NavMeshBuilder::assemble(const NavTileSet& set, std::string* errorOut) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<NavMesh> {
        if (errorOut) *errorOut = "navigation mesh bake: " + why;
        return nullptr;
    };
    unsigned count = static_cast<unsigned>(set.tilesX * set.tilesZ);
    // Detour packs tile and polygon numbers into a 32-bit reference and wants at least 10 bits for
    // its own salt, leaving 22 to share. A grid of 7 by 5 is 35 tiles, rounded up to 64: 6 tile
    // bits and 16 polygon bits. At the limit of 14 tile bits, 256 polygons per tile remain.
    unsigned int tileBits = std::min(ilog2(nextPow2(count)), 14u);
    unsigned int polyBits = 22 - tileBits;
    dtNavMesh* raw = dtAllocNavMesh();
    if (!raw) return fail("out of memory");
    // Wrapped before init(), so the failure returns below free the Detour mesh. Its query merely
    // stores the pointer, so the tiles can be added afterwards.
    auto mesh = std::make_unique<NavMesh>(raw); // owns raw from here on
    dtNavMeshParams params{};
    params.orig[0] = set.origin.x;
    params.orig[1] = set.origin.y;
    params.orig[2] = set.origin.z;
    params.tileWidth = set.tileWorld;
    params.tileHeight = set.tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (dtStatusFailed(raw->init(&params))) return fail("Detour refused the mesh parameters");
    int added = 0;
    for (const NavTileSet::Tile& tile : set.tiles) {
        if (tile.data.empty()) continue;
        // Detour writes its links into the data it is given: every mesh gets its own copy.
        int size = static_cast<int>(tile.data.size());
        // Must come from dtAlloc, because DT_TILE_FREE_DATA makes the mesh release it with dtFree.
        auto* copy = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
        if (!copy) return fail("out of memory");
        std::memcpy(copy, tile.data.data(), tile.data.size());
        if (dtStatusFailed(raw->addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // A refused tile was not taken over by the mesh, so the copy is still ours to free.
            dtFree(copy);
            return fail("Detour could not add a tile");
        }
        ++added;
    }
    // Empty tiles are skipped without complaint, so a level with no ground at all shows up only
    // here.
    if (added == 0) return fail("no walkable surface (nothing faces up within the slope limit)");
    return mesh;
}

} // namespace gw
