#pragma once
// A baked navigation mesh (Detour) and the queries on it. Every area type is walkable for queries;
// a path query may weigh them (NavAreaCosts).
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/nav/NavAreaCosts.h"
#include "engine/nav/NavPath.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace gw {

class NavMesh {
public:
    /// Takes ownership of a Detour mesh.
    explicit NavMesh(dtNavMesh* mesh);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// How far from a point, horizontally and vertically, its place on the mesh is looked for.
    static constexpr float kSearchHorizontal = 2.0f;
    static constexpr float kSearchVertical = 4.0f;
    /// A destination further than kSearchHorizontal off the mesh is moved to the nearest mesh point
    /// within this distance, and the path is then partial.
    static constexpr float kDestinationSearch = 25.0f;

    /// Path from `from` to `to` into `out` (reused, so that a per-frame caller does not allocate);
    /// returns true when the path has corners.
    bool calculatePath(Vec3 from, Vec3 to, NavPath& out, const NavAreaCosts* costs = nullptr) const;
    NavPath calculatePath(Vec3 from, Vec3 to) const;
    /// The nearest point on the mesh within `maxDistance`.
    std::optional<Vec3> samplePosition(Vec3 point, float maxDistance) const;
    int polygonCount() const;
    int tileCount() const;
    /// The Detour mesh itself, for measuring the queries above against Detour alone.
    const dtNavMesh& detour() const { return *mesh_; }

private:
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
};

} // namespace gw
