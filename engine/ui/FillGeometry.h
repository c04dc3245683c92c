#pragma once
// The part of an image that a fill amount shows, as a polygon in the image's unit square (0..1 on
// both axes, y up). A renderer maps the points to the image's rectangle and to the sprite's texture
// coordinates; the same points serve both because the fill cuts the sprite, it does not squash it.
#include <vector>

#include "engine/core/Math.h"

namespace gw {

enum class FillMethod { Horizontal, Vertical, Radial };
/// Where the fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial any of the four
/// (the direction from the centre in which the sweep starts).
enum class FillOrigin { Left, Right, Bottom, Top };

class FillGeometry {
public:
    /// A convex (linear fills) or centre-star-shaped (radial) polygon, counter-clockwise or in sweep
    /// order; drawn as a triangle fan from its first point. Empty when nothing shows.
    static std::vector<Vec2> polygon(FillMethod method, FillOrigin origin, float amount, bool clockwise);
    /// Area of such a polygon (used by tests and to sanity-check geometry).
    static float area(const std::vector<Vec2>& polygon);
};

} // namespace gw
