/*
 * Tracks which pointers hold a control down and derives its tint from that, raising the press and
 * release events once per pointer.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/World.h"

namespace gw {

bool Selectable::isPressedBy(int pointerId) const {
    return std::find(pressedBy_.begin(), pressedBy_.end(), pointerId) != pressedBy_.end();
}

Color Selectable::tint() const {
    if (!interactable_) return disabledTint;
    return isPressed() ? pressedTint : normalTint;
}

void Selectable::onPointerDown(const PointerEventData& e) {
    if (!interactable_ || isPressedBy(e.pointerId)) return;
    pressedBy_.push_back(e.pointerId);
    onPointerDownEvent.invoke({}, &world().log());
    pressed(e);
}

void Selectable::onPointerUp(const PointerEventData& e) {
    auto it = std::find(pressedBy_.begin(), pressedBy_.end(), e.pointerId);
    // A pointer whose press was refused, or cleared by onDisable, ends here without an event.
    if (it == pressedBy_.end()) return;
    pressedBy_.erase(it);
    onPointerUpEvent.invoke({}, &world().log());
    released(e);
}

} // namespace gw
