#pragma once
// Registers the vehicle components (and the wheel record) for data.
namespace gw {
class TypeRegistry;
void registerVehicleTypes(TypeRegistry& registry);
} // namespace gw
