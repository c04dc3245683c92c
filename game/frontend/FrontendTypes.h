#pragma once

namespace gw {
class TypeRegistry;
/// Registers every component and record of the game's frontend subsystem for data.
void registerFrontendTypes(TypeRegistry& registry);
} // namespace gw
