#pragma once
// Registers the render components for data: MeshRenderer, Material, Camera, Light, RenderSettings,
// LineRenderer, ParticleSystem.
namespace gw {
class TypeRegistry;
void registerRenderTypes(TypeRegistry& registry);
} // namespace gw
