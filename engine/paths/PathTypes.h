#pragma once
// Registers the waypoint path components for data.
namespace gw {
class TypeRegistry;
void registerPathTypes(TypeRegistry& registry);
} // namespace gw
