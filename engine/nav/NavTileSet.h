#pragma once
// The baked tiles of a navigation mesh, kept as Detour made them, with what each was baked from (a
// fingerprint of its triangles), so that a later bake of changed geometry bakes again only the
// tiles whose triangles changed and copies the others.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshSettings.h"

namespace gw {

class NavTileSet {
public:
    struct Tile {
        /// Fingerprint of the triangles the tile was baked from (0: none, the tile is empty).
        std::uint64_t source = 0;
        /// Detour's tile data; empty when nothing in the tile is walkable.
        std::vector<unsigned char> data;
    };

    // The grid: a bake can reuse tiles only when all of it is the same.
    Vec3 origin{0.0f};
    float top = 0.0f;
    float tileWorld = 0.0f;
    int tilesX = 0;
    int tilesZ = 0;
    NavMeshSettings settings;
    std::vector<Tile> tiles;
    /// Tiles baked (not copied) by the bake that made this set.
    int baked = 0;

    bool sameGrid(const NavTileSet& other) const;
};

} // namespace gw
