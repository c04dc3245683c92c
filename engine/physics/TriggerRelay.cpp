/*
 * Filters trigger contacts by tag and runs the matching event list, with separate counts for
 * enters and leaves.
 */
#include "engine/physics/TriggerRelay.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace gw {

bool TriggerRelay::matches(Collider& other) const {
    return tagFilter.empty() || other.gameObject().compareTag(tagFilter);
}

void TriggerRelay::onTriggerEnter(Collider& other) {
    // A contact with the wrong tag does not use up `once`. The count rises before the list runs,
    // so an enter nested inside it is already refused.
    if (!matches(other) || (once && enters_ > 0)) return;
    ++enters_;
    onEnter.invoke({}, &world().log());
}

void TriggerRelay::onTriggerExit(Collider& other) {
    if (!matches(other) || (once && exits_ > 0)) return;
    ++exits_;
    onExit.invoke({}, &world().log());
}

void TriggerRelay::reflect(TypeBuilder<TriggerRelay>& t) {
    t.name("TriggerRelay");
    t.field("tagFilter", &TriggerRelay::tagFilter);
    t.field("once", &TriggerRelay::once);
    t.field("onEnter", &TriggerRelay::onEnter);
    t.field("onExit", &TriggerRelay::onExit);
}

} // namespace gw
