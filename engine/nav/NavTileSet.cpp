/*
 * Compares everything two bakes must share before a tile of one can stand in for a tile of the
 * other.
 */
#include "engine/nav/NavTileSet.h"

namespace gw {

bool NavTileSet::sameGrid(const NavTileSet& o) const {
    const NavMeshSettings &a = settings, &b = o.settings;
    // Exact float comparison is intended: the slightest change alters the voxels. A field added to
    // NavMeshSettings must be added here too, or tiles baked with its old value would be reused.
    bool sameSettings = a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight &&
                        a.agentMaxClimb == b.agentMaxClimb && a.agentMaxSlope == b.agentMaxSlope &&
                        a.cellSize == b.cellSize && a.cellHeight == b.cellHeight &&
                        a.tileSize == b.tileSize && a.regionMinSize == b.regionMinSize &&
                        a.regionMergeSize == b.regionMergeSize && a.edgeMaxLength == b.edgeMaxLength &&
                        a.edgeMaxError == b.edgeMaxError &&
                        a.detailSampleDistance == b.detailSampleDistance &&
                        a.detailSampleMaxError == b.detailSampleMaxError && a.partition == b.partition;
    return sameSettings && origin == o.origin && top == o.top && tileWorld == o.tileWorld &&
           tilesX == o.tilesX && tilesZ == o.tilesZ && tiles.size() == o.tiles.size();
}

} // namespace gw
