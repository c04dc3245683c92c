#pragma once
// Something the UI draws in its object's rectangle: an image or a text. By default a graphic also
// catches pointers (so a panel's background stops taps from reaching what lies under the panel);
// clear `raycastTarget` for decoration that should let them through.
#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

namespace gw {

class Graphic : public UiComponent {
public:
    UiRole uiRole() const override { return UiRole::Graphic; }
    bool blocksPointer() const override { return raycastTarget; }

    Color color{1.0f};
    bool raycastTarget = true;

    /// Colour with alpha, as data and animations set it ("SetAlpha" from an event list).
    void setAlpha(float a) { color.w = a; }
};

} // namespace gw
