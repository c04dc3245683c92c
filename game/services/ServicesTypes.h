#pragma once

namespace gw {
class TypeRegistry;
/// Registers every component and record of the game's services subsystem for data.
void registerServicesTypes(TypeRegistry& registry);
} // namespace gw
