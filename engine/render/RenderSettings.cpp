/*
 * Exposes the sky, ambient and fog fields by name and ties the component's place in the render
 * lists to its enabled state.
 */
#include "engine/render/RenderSettings.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

#include "engine/core/TypeBuilder.h"

namespace gw {

void RenderSettings::reflect(TypeBuilder<RenderSettings>& t) {
    t.name("RenderSettings");
    t.field("ambientSkyColor", &RenderSettings::ambientSkyColor);
    t.field("ambientGroundColor", &RenderSettings::ambientGroundColor);
    t.field("skyTopColor", &RenderSettings::skyTopColor);
    t.field("skyHorizonColor", &RenderSettings::skyHorizonColor);
    t.field("groundColor", &RenderSettings::groundColor);
    t.field("fog", &RenderSettings::fog);
    t.field("fogColor", &RenderSettings::fogColor);
    t.field("fogStart", &RenderSettings::fogStart);
    t.field("fogEnd", &RenderSettings::fogEnd);
}

void RenderSettings::onEnable() {
    RenderRegistry::of(world()).enlist(*this);
}

void RenderSettings::onDisable() {
    // Looks the registry up rather than calling of(), which would create one just to remove from
    // it; with no registry there is nothing to leave.
    if (auto* registry = world().service<RenderRegistry>()) registry->delist(*this);
}

} // namespace gw
