#pragma once
// The rectangle of a UI object inside its parent's: anchors (fractions of the parent), a pivot
// (fraction of itself), the pivot's offset from the anchors and the size beyond the anchors'
// stretch. Canvas units; y up. The object's Transform still contributes its scale (x, y) and its
// turn about z, so a pulsing or spinning control is drawn and hit where it is seen.
#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

namespace gw {

template <class T> class TypeBuilder;

class RectTransform : public UiComponent {
public:
    static void reflect(TypeBuilder<RectTransform>& t);
    UiRole uiRole() const override { return UiRole::Rect; }

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};

    /// Anchors and pivot in one go: stretch over the whole parent with no inset.
    void stretchToParent();
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
};

} // namespace gw
