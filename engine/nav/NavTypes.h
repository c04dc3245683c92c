#pragma once
// Registers the navigation components for data.
namespace gw {
class TypeRegistry;
void registerNavTypes(TypeRegistry& registry);
} // namespace gw
