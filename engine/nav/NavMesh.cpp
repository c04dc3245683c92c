/*
 * Answers path and nearest-point queries on a Detour mesh. A path query snaps both ends to
 * polygons, finds a corridor of polygons between them, pulls that corridor into straight corners
 * and lifts the corners onto the detailed surface. The mesh and its query object are created
 * together and shared by the methods; without a query object, path and position queries report no
 * result.
 */
#include "engine/nav/NavMesh.h"

#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

namespace gw {

namespace {
constexpr int kMaxPolys = 4096;
constexpr int kMaxCorners = 1024;
constexpr int kMaxNodes = 16384;
} // namespace

NavMesh::NavMesh(dtNavMesh* mesh)
    : mesh_(mesh, &dtFreeNavMesh), query_(dtAllocNavMeshQuery(), &dtFreeNavMeshQuery) {
    // A failed setup drops the query, which is the state the query methods test for.
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxNodes))) query_.reset();
}

NavMesh::~NavMesh() = default;

bool NavMesh::calculatePath(Vec3 from, Vec3 to, NavPath& out, const NavAreaCosts* costs) const {
    // Cleared first, so a failed call does not leave the corners of an earlier path in the reused
    // object.
    out.clear();
    if (!mesh_ || !query_) return false;
    dtQueryFilter filter; // every area, every polygon flag
    if (costs) {
        // Area 0 is left out of the loop because its price goes to Recast's own walkable id, the
        // one that unmarked ground carries in the baked tiles.
        for (int area = 1; area < NavAreaCosts::kAreas; ++area)
            filter.setAreaCost(area, costs->perMetre[static_cast<std::size_t>(area)]);
        // Ordinary ground is Recast's own walkable area.
        filter.setAreaCost(RC_WALKABLE_AREA, costs->perMetre[0]);
    }
    const float near[3] = {kSearchHorizontal, kSearchVertical, kSearchHorizontal};
    const float far[3] = {kDestinationSearch, kDestinationSearch, kDestinationSearch};
    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    query_->findNearestPoly(&from.x, near, &filter, &startRef, startPt);
    if (!startRef) return false;
    query_->findNearestPoly(&to.x, near, &filter, &endRef, endPt);
    bool partial = false;
    // The destination gets a second, wider search; the start does not. A target 10 units off the
    // mesh fails the near search, is found by the far one and makes the path partial.
    if (!endRef) {
        query_->findNearestPoly(&to.x, far, &filter, &endRef, endPt);
        if (!endRef) return false;
        partial = true;
    }
    // Scratch buffers are kept per thread, so repeated queries do not allocate them again.
    thread_local std::vector<dtPolyRef> polys(kMaxPolys);
    int count = 0;
    dtStatus status =
        query_->findPath(startRef, endRef, startPt, endPt, &filter, polys.data(), &count, kMaxPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // Comparing the last polygon also catches a corridor cut short at kMaxPolys.
    if (dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef) {
        partial = true;
        // The search ended on the polygon nearest the destination; aim at its nearest point.
        query_->closestPointOnPoly(polys[count - 1], endPt, endPt, nullptr);
    }
    thread_local std::vector<float> straight(kMaxCorners * 3);
    thread_local std::vector<dtPolyRef> refs(kMaxCorners);
    int corners = 0;
    status = query_->findStraightPath(startPt, endPt, polys.data(), count, straight.data(), nullptr,
                                      refs.data(), &corners, kMaxCorners);
    if (dtStatusFailed(status) || corners == 0) return false;
    out.corners.reserve(corners);
    for (int i = 0; i < corners; ++i) {
        Vec3 p(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
        // When the height lookup fails, the corner keeps the height Detour gave it.
        float h = 0.0f;
        // Corners come from the coarse polygons; put them on the detailed surface.
        if (refs[i] && dtStatusSucceed(query_->getPolyHeight(refs[i], &p.x, &h))) p.y = h;
        out.corners.push_back(p);
    }
    out.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

NavPath NavMesh::calculatePath(Vec3 from, Vec3 to) const {
    NavPath path;
    calculatePath(from, to, path);
    return path;
}

std::optional<Vec3> NavMesh::samplePosition(Vec3 point, float maxDistance) const {
    if (!query_) return std::nullopt;
    dtQueryFilter filter;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    query_->findNearestPoly(&point.x, ext, &filter, &ref, nearest);
    if (!ref) return std::nullopt;
    Vec3 p(nearest[0], nearest[1], nearest[2]);
    // Detour searches a box, the caller asked for a radius. With maxDistance 4, a point offset by
    // (3, 3, 3) lies in the box but about 5.2 away, so it is refused.
    if (glm::distance(p, point) > maxDistance) return std::nullopt;
    return p;
}

int NavMesh::polygonCount() const {
    int n = 0;
    const dtNavMesh* m = mesh_.get();
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        // Slots without a header hold no tile.
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

int NavMesh::tileCount() const {
    int n = 0;
    const dtNavMesh* m = mesh_.get();
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (t && t->header) ++n;
    }
    return n;
}

} // namespace gw
