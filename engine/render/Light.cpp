/*
 * Exposes the light's colour, strength and shadow switch to reflection, and keeps the component in
 * the world's RenderRegistry from onEnable until onDisable.
 */
#include "engine/render/Light.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

#include "engine/core/TypeBuilder.h"

namespace gw {

void Light::reflect(TypeBuilder<Light>& t) {
    t.name("Light");
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("shadows", &Light::shadows);
}

void Light::onEnable() {
    RenderRegistry::of(world()).enlist(*this);
}

void Light::onDisable() {
    if (auto* registry = world().service<RenderRegistry>()) registry->delist(*this);
}

} // namespace gw
