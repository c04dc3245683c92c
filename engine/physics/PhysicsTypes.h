#pragma once
// Registers the physics components for data.
namespace gw {
class TypeRegistry;
void registerPhysicsTypes(TypeRegistry& registry);
} // namespace gw
