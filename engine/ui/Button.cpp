/*
 * Raises onClick from pointer clicks, code and the reflected "Click" operation through one path,
 * click(), which silently ignores a button that is inactive or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/World.h"

namespace gw {

void Button::reflect(TypeBuilder<Button>& t) {
    t.name("Button");
    reflectSelectable(t);
    t.field("onClick", &Button::onClick);
    t.op("Click", &Button::click);
}

void Button::onPointerClick(const PointerEventData&) {
    click();
}

void Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    onClick.invoke({}, &world().log());
}

} // namespace gw
