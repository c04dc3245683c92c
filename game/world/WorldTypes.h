#pragma once

namespace gw {

class TypeRegistry;

/// Registers the environment's components for data.
void registerWorldTypes(TypeRegistry& registry);

} // namespace gw
