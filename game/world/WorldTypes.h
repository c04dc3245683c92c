#pragma once
// Registers the components of the living world: traffic, pedestrians, route guidance, map and the
// small spinning and scrolling behaviours.
namespace gw {

class TypeRegistry;
void registerWorldTypes(TypeRegistry& registry);

} // namespace gw
