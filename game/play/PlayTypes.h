#pragma once

namespace gw {
class TypeRegistry;
/// Registers every component and record of the game's play subsystem for data.
void registerPlayTypes(TypeRegistry& registry);
} // namespace gw
