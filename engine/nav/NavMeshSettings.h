#pragma once
// How a navigation mesh is baked: the agent it is made for and the resolution of the bake.
namespace gw {

struct NavMeshSettings {
    /// How walkable areas are cut into regions: watershed gives the best polygons and is the
    /// slowest; monotone is the fastest and gives long thin polygons; layers sits between, but
    /// merges marked areas (NavMeshArea) into the ground around them, so it suits only a level
    /// without any.
    enum class Partition { Watershed, Monotone, Layers };

    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// Highest step an agent climbs.
    float agentMaxClimb = 0.4f;
    /// Steepest walkable slope, in degrees.
    float agentMaxSlope = 45.0f;
    /// Horizontal and vertical size of a voxel.
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    /// Side of one tile, in cells; large levels are baked tile by tile (on several threads). Every tile
    /// border cuts polygons, and fewer polygons make path searches faster.
    int tileSize = 256;
    /// Islands smaller than this many cells (side) are dropped.
    int regionMinSize = 8;
    int regionMergeSize = 20;
    /// Longest polygon edge along a border, world units; 0 for no limit (fewer, larger polygons).
    float edgeMaxLength = 0.0f;
    /// How far, in cells, a polygon border may stray from the true edge of the walkable area. Two
    /// cells (0.6 m) gives about a sixth fewer polygons, and searches a fifth faster, than 1.3.
    float edgeMaxError = 2.0f;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
    Partition partition = Partition::Watershed;
};

} // namespace gw
