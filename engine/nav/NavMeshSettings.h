#pragma once
// How a navigation mesh is baked: the agent it is made for and the resolution of the bake.
namespace gw {

struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// Highest step an agent climbs.
    float agentMaxClimb = 0.4f;
    /// Steepest walkable slope, in degrees.
    float agentMaxSlope = 45.0f;
    /// Horizontal and vertical size of a voxel.
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    /// Side of one tile, in cells; large levels are baked tile by tile.
    int tileSize = 128;
    /// Islands smaller than this many cells (side) are dropped.
    int regionMinSize = 8;
    int regionMergeSize = 20;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
};

} // namespace gw
