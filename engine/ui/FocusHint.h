#pragma once
// What a panel says about moving the focus by keyboard or gamepad, where geometry alone would not
// do: explicit neighbours for a direction, which control the back action presses (Escape / B: the
// panel's close or back button), which one the pause action presses (Escape or Start where no way
// back is shown: the pause button of a level), and which control takes the focus first when its
// panel opens, and which ones must never be focused unasked. A control without one is navigated by geometry
// (FocusNavigator).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

template <class T> class TypeBuilder;

class FocusHint : public Component {
public:
    static void reflect(TypeBuilder<FocusHint>& t);

    /// Where each direction goes from this control; unset (or hidden) falls back to the nearest
    /// control that way.
    Ref<GameObject> up, down, left, right;
    /// Pressed by the back action while it can be tapped.
    bool back = false;
    /// Pressed by the pause action while it can be tapped.
    bool pause = false;
    /// Focused first when it appears, ahead of the reading order.
    bool first = false;
    /// A choice that throws something away (quit, restart, close a rewarded video): it never gets
    /// the focus by itself, so a confirm meant for the control before it cannot land here; an
    /// arrow moves there as to any other.
    bool destructive = false;
    /// On a panel drawn over the screen (not on a control): while it shows, only the controls inside
    /// it take the focus, even where a control outside stays uncovered (the top bar over a dimmed
    /// menu). The focus it takes over comes back to where it was when the panel closes.
    bool scope = false;
};

} // namespace gw
