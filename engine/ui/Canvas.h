#pragma once
// The root of a UI: its rectangle is the whole screen, measured in canvas units that are screen
// pixels divided by a scale chosen so that a layout made for `referenceResolution` fits any screen.
// Canvases draw in `sortOrder` (higher on top), then in the order they were enabled. A canvas inside
// another canvas is just a rectangle of its parent.
#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

namespace gw {

template <class T> class TypeBuilder;

class Canvas : public UiComponent {
public:
    static void reflect(TypeBuilder<Canvas>& t);
    UiRole uiRole() const override { return UiRole::Canvas; }

    Vec2 referenceResolution{1280.0f, 720.0f};
    /// 0 fits the width, 1 the height, in between blends (in log space).
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    void onEnable() override;
    void onDisable() override;
};

} // namespace gw
