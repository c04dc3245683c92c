/*
 * Gives the type builder FocusHint's name and pairs nine string names with member pointers; the
 * strings stand apart from the C++ identifiers, so renaming a member leaves its string unchanged.
 */
#include "engine/ui/FocusHint.h"

#include "engine/core/TypeBuilder.h"

namespace gw {

void FocusHint::reflect(TypeBuilder<FocusHint>& t) {
    t.name("FocusHint");
    t.field("up", &FocusHint::up);
    t.field("down", &FocusHint::down);
    t.field("left", &FocusHint::left);
    t.field("right", &FocusHint::right);
    t.field("back", &FocusHint::back);
    t.field("pause", &FocusHint::pause);
    t.field("first", &FocusHint::first);
    t.field("destructive", &FocusHint::destructive);
    t.field("scope", &FocusHint::scope);
}

} // namespace gw
