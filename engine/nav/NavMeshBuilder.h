#pragma once
// Bakes a navigation mesh with Recast from world-space triangles, tile by tile.
#include <memory>
#include <string>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"

namespace gw {

class NavMeshBuilder {
public:
    /// The mesh, or nullptr with `error` set when nothing walkable came out or Recast failed.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavMeshSettings& settings,
                                          std::string* error = nullptr);
};

} // namespace gw
