/*
 * Forwards the component's enable and disable callbacks to two event lists filled from data, each
 * invoked with an empty argument and the world's log.
 */
#include "game/frontend/OnDisableEnable.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace gw {

void OnDisableEnable::reflect(TypeBuilder<OnDisableEnable>& t) {
    t.name("OnDisableEnable");
    t.field("onEnable", &OnDisableEnable::onEnableEvents);
    t.field("onDisable", &OnDisableEnable::onDisableEvents);
}

void OnDisableEnable::onEnable() {
    onEnableEvents.invoke({}, &world().log());
}

void OnDisableEnable::onDisable() {
    onDisableEvents.invoke({}, &world().log());
}

} // namespace gw
