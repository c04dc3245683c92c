/*
 * Forwards pointer events to event lists and keeps the ids of the pointers held down. The list is
 * changed before the event is raised, so a listener sees isHeld() already up to date.
 */
#include "engine/ui/PointerEvents.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

void PointerEvents::reflect(TypeBuilder<PointerEvents>& t) {
    t.name("PointerEvents");
    t.field("onPointerDown", &PointerEvents::onPointerDownEvent);
    t.field("onPointerUp", &PointerEvents::onPointerUpEvent);
    t.field("onClick", &PointerEvents::onClickEvent);
}

void PointerEvents::onPointerDown(const PointerEventData& e) {
    held_.push_back(e.pointerId);
    onPointerDownEvent.invoke({}, &world().log());
}

void PointerEvents::onPointerUp(const PointerEventData& e) {
    auto it = std::find(held_.begin(), held_.end(), e.pointerId);
    // A release without a recorded press raises nothing, as when onDisable() emptied the list
    // during the hold.
    if (it == held_.end()) return;
    held_.erase(it);
    onPointerUpEvent.invoke({}, &world().log());
}

void PointerEvents::onPointerClick(const PointerEventData&) {
    onClickEvent.invoke({}, &world().log());
}

} // namespace gw
