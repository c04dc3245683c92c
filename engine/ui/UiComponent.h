#pragma once
// Base of the UI's own components: lets the layout pass learn in one cast what a component means to
// it (a rectangle, a canvas, something drawn, a control that takes pointers, a clipping viewport).
#include "engine/core/Component.h"

namespace gw {

class Selectable;

enum class UiRole { Rect, Canvas, Graphic, Control };

class UiComponent : public Component {
public:
    virtual UiRole uiRole() const = 0;
    /// Whether a pointer over this object stops here (before reaching what lies below it).
    virtual bool blocksPointer() const { return uiRole() == UiRole::Control; }
    /// Whether the object's children are cut to its rectangle (for drawing and for pointers).
    virtual bool clipsChildren() const { return false; }
    /// This component as a Selectable (button, slider, input field), without a cast.
    virtual Selectable* asSelectable() { return nullptr; }
};

} // namespace gw
