#include "game/world/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace gw {

void AutoRotate::update() {
    if (glm::dot(axis, axis) <= 0.0f) return;
    Transform& t = transform();
    t.setLocalRotation(t.localRotation() * angleAxis(rotSpeed * time().deltaTime(), glm::normalize(axis)));
}

void AutoRotate::reflect(TypeBuilder<AutoRotate>& t) {
    t.name("AutoRotate");
    t.field("axis", &AutoRotate::axis);
    t.field("rotSpeed", &AutoRotate::rotSpeed);
}

} // namespace gw
