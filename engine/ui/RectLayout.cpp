/*
 * Computes where an anchored rectangle sits in its parent, and the scale that fits a canvas to a
 * screen.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

namespace gw {

RectPlacement RectLayout::place(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                Vec2 anchoredPosition, Vec2 sizeDelta) {
    const Vec2 parentSize = parent.size();
    // A parent 200 wide with anchors 0 and 1 and a size delta of -20 gives 180; with pivot 0.5 the
    // local rectangle then runs from -90 to 90.
    const Vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    const Vec2 anchorPoint = parent.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    RectPlacement out;
    out.pivotInParent = anchorPoint + anchoredPosition;
    out.local.min = -size * pivot;
    out.local.max = size * (Vec2(1.0f) - pivot);
    return out;
}

float RectLayout::canvasScale(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
    // The logarithms below need positive ratios, so an empty screen or reference gives scale 1.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * m);
}

} // namespace gw
