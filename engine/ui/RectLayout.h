#pragma once
// Anchored layout of one rectangle inside its parent's: the anchors pick a point or a stretch of the
// parent, the size delta adds to the stretch, the anchored position moves the pivot away from the
// anchors' reference point. Results are in the child's own frame, whose origin is its pivot.
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace gw {

struct RectPlacement {
    Vec2 pivotInParent{0.0f}; // where the child's pivot sits in the parent's frame
    Rect local;               // the child's rectangle in its own frame
};

class RectLayout {
public:
    static RectPlacement place(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                               Vec2 anchoredPosition, Vec2 sizeDelta);
    /// Uniform scale of a canvas drawn on a `screen` of pixels, designed for `reference`: blends
    /// between fitting the width (match 0) and the height (match 1) in log space, so a screen twice
    /// as wide and half as tall at match 0.5 keeps scale 1.
    static float canvasScale(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
};

} // namespace gw
