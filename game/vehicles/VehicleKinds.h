#pragma once
// The registry of vehicle kinds: one row per kind the game can play (see VehicleKind). Adding a kind
// is a folder under game/vehicles/, one line in VehicleKinds.cpp and its data.
#include <span>
#include <string_view>

#include "game/play/PlayerType.h"
#include "game/vehicles/VehicleKind.h"

namespace gw {

class TypeRegistry;

class VehicleKinds {
public:
    static std::span<const VehicleKind> all();
    /// The row of a kind, or nullptr when the game has no such kind yet.
    static const VehicleKind* find(PlayerType type);
    static const VehicleKind* find(std::string_view dataName);
    /// "truck, excavator": the data names, for error messages.
    static std::string names();
    /// Registers every kind's component types.
    static void registerTypes(TypeRegistry& registry);
};

} // namespace gw
