/*
 * Registers a canvas with its world's UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace gw {

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.name("Canvas");
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("sortOrder", &Canvas::sortOrder);
}

void Canvas::onEnable() {
    UiSystem::install(world()).addCanvas(*this);
}

void Canvas::onDisable() {
    // Looks the system up instead of installing it as onEnable() does; a null result leaves
    // nothing to remove.
    if (auto* ui = UiSystem::of(world())) ui->removeCanvas(*this);
}

} // namespace gw
