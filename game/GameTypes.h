#pragma once

namespace gw {
class TypeRegistry;
/// Every game type data may name, by subsystem.
void registerGameTypes(TypeRegistry& registry);
} // namespace gw
