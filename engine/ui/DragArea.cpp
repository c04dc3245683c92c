/*
 * Passes each drag step to the reflected event list first, then to the code listeners in the order
 * they were added. active_ is updated before either is told, so dragging() is already true while a
 * begin is handled.
 */
#include "engine/ui/DragArea.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

void DragArea::reflect(TypeBuilder<DragArea>& t) {
    t.name("DragArea");
    t.field("onBeginDrag", &DragArea::onBeginDragEvent);
    t.field("onDrag", &DragArea::onDragEvent);
    t.field("onEndDrag", &DragArea::onEndDragEvent);
}

namespace {
// Listeners may add listeners; iterate over a copy so that never invalidates the loop.
void tell(const std::vector<DragArea::Listener>& listeners, const PointerEventData& e) {
    const auto copy = listeners;
    for (const auto& l : copy)
        l(e);
}
} // namespace

void DragArea::onBeginDrag(const PointerEventData& e) {
    active_.push_back(e.pointerId);
    onBeginDragEvent.invoke({}, &world().log());
    tell(begin_, e);
}

void DragArea::onDrag(const PointerEventData& e) {
    onDragEvent.invoke({}, &world().log());
    tell(drag_, e);
}

void DragArea::onEndDrag(const PointerEventData& e) {
    // Drops only this pointer: if 0 and 1 are dragging and 0 ends, dragging() stays true.
    active_.erase(std::remove(active_.begin(), active_.end(), e.pointerId), active_.end());
    onEndDragEvent.invoke({}, &world().log());
    tell(end_, e);
}

} // namespace gw
