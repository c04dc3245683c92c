/*
 * Gives the ControlsGroup component its type name and ties two data fields to its members.
 */
#include "game/frontend/ControlsGroup.h"

#include "engine/core/TypeBuilder.h"

namespace gw {

void ControlsGroup::reflect(TypeBuilder<ControlsGroup>& t) {
    t.name("ControlsGroup");
    t.field("title", &ControlsGroup::title);
    t.field("playedWith", &ControlsGroup::playedWith);
}

} // namespace gw
