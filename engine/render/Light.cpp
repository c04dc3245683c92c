/*
 * Binds the names of the light's settings to its members through the type builder.
 */
#include "engine/render/Light.h"

#include "engine/core/TypeBuilder.h"

namespace gw {

void Light::reflect(TypeBuilder<Light>& t) {
    t.name("Light");
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("shadows", &Light::shadows);
}

} // namespace gw
