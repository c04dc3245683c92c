#pragma once
// Shapes the terrain on its object from a few hand-set features instead of a table of heights: round
// hills (and pits, with a negative height) that fall off smoothly, and flat areas that stay at height
// 0 (tracks, the level's work places) with a soft edge. On creation it fills the object's terrain
// MeshRenderer and its MeshCollider from the same samples, so what is drawn is what is driven on and
// what the navigation mesh is baked from.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class HillTerrain : public Component {
public:
    int columns = 41;
    int rows = 41;
    /// Extent along X and Z, centred on the object.
    Vec2 size{400.0f, 400.0f};
    /// (x, z, radius, height): a hill, or a pit when the height is negative.
    std::vector<Vec4> hills;
    /// (minX, minZ, maxX, maxZ): kept at height 0.
    std::vector<Vec4> flats;
    /// Width of the slope from a flat area up to the surrounding ground.
    float flatBlend = 12.0f;

    /// The terrain's height at a point of its own plane, before sampling into the grid.
    float heightAt(float x, float z) const;
    std::vector<float> sampleHeights() const;

    void awake() override;
    static void reflect(TypeBuilder<HillTerrain>& t);
};

} // namespace gw
