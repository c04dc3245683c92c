#pragma once
// The registry of vehicle kinds: one row per kind the game can play (see VehicleKind). The kinds
// hand their rows in (the shipped ones through game/vehicles/KindRows.h, a test its own), so level
// play finds every kind here without knowing any of them.
#include <deque>
#include <string>
#include <string_view>

#include "game/play/PlayerType.h"
#include "game/play/VehicleKind.h"

namespace gw {

class TypeRegistry;

class VehicleKinds {
public:
    /// Every row, in the order they were added. A row keeps its address while it is registered.
    static const std::deque<VehicleKind>& all();
    /// The row of a kind, or nullptr when the game has no such kind.
    static const VehicleKind* find(PlayerType type);
    static const VehicleKind* find(std::string_view dataName);
    /// "truck, excavator": the data names, for error messages.
    static std::string names();
    /// Registers every kind's component types.
    static void registerTypes(TypeRegistry& registry);
    /// Adds a kind and returns its row (with its value, when the row left it to the registry: the
    /// lowest free from kFirstRegisteredPlayerType). A kind whose data name is registered already is
    /// not added again (its row is returned). Throws std::invalid_argument for a row without a data
    /// name or whose type another kind has.
    static const VehicleKind& add(const VehicleKind& kind);
    /// Takes a kind out again (a test's own kind, added last); no effect for a name not registered.
    /// The rows after it move.
    static void remove(std::string_view dataName);
};

} // namespace gw
