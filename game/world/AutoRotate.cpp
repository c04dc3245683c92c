/*
 * Turns the object each frame about an axis in its own space, by an angle proportional to the
 * frame's time.
 */
#include "game/world/AutoRotate.h"

#include "engine/core/World.h"

namespace gw {

void AutoRotate::update() {
    // A zero axis has no direction to normalize.
    if (glm::length(axis) < 1e-6f) return;
    Transform& t = transform();
    t.setLocalRotation(t.localRotation() *
                       angleAxis(rotSpeed * world().time().deltaTime(), glm::normalize(axis)));
}

void AutoRotate::reflect(TypeBuilder<AutoRotate>& t) {
    t.name("AutoRotate");
    t.field("axis", &AutoRotate::axis);
    t.field("rotSpeed", &AutoRotate::rotSpeed);
}

} // namespace gw
