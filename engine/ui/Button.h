#pragma once
// A push button: a press and release on it raises `onClick` (the data's event list, then the
// listeners code added with onClick.addListener). Pointer down and up are raised too, for
// hold-to-act buttons.
#include "engine/ui/Selectable.h"

namespace gw {

class Button : public Selectable, public PointerClickHandler {
public:
    static void reflect(TypeBuilder<Button>& t);

    EventList onClick;

    void onPointerClick(const PointerEventData& e) override;
    /// Raises onClick as a tap would, if the button is interactable.
    void click();
};

} // namespace gw
