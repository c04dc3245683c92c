/*
 * Exposes the anchors, pivot, position and size to data by name, and can set them all to cover the
 * parent.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.name("RectTransform");
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::stretchToParent() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    pivot = Vec2(0.5f);
    anchoredPosition = Vec2(0.0f);
    // The size delta is added to the stretch, so leaving its default of 100 would make the
    // rectangle overhang the parent.
    sizeDelta = Vec2(0.0f);
}

} // namespace gw
