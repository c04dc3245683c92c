#pragma once
// Bakes a navigation mesh with Recast from world-space triangles, tile by tile.
#include <atomic>
#include <memory>
#include <string>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavTileSet.h"

namespace gw {

class NavMeshBuilder {
public:
    /// The mesh, or nullptr with `error` set when nothing walkable came out or Recast failed.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavMeshSettings& settings,
                                          std::string* error = nullptr);
    /// The tiles of the mesh, baked on `threads` threads (0: as many as there are cores, at most 8).
    /// Tiles of `previous` (a bake of the same grid) whose triangles are unchanged are copied instead.
    /// Safe on any thread: it touches nothing but its arguments. `cancel` stops it between tiles.
    static std::shared_ptr<NavTileSet> bakeTiles(const NavGeometry& geometry, const NavMeshSettings& settings,
                                                 const NavTileSet* previous, std::string* error = nullptr,
                                                 unsigned threads = 0,
                                                 const std::atomic<bool>* cancel = nullptr);
    /// A mesh made of baked tiles (a tile set can make any number of meshes).
    static std::unique_ptr<NavMesh> assemble(const NavTileSet& tiles, std::string* error = nullptr);
};

} // namespace gw
