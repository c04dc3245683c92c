/*
 * Translates a vehicle kind between its data name and its enum value by looking up its row in
 * VehicleKinds.
 */
#include "game/play/PlayerTypeCodec.h"

#include "game/play/VehicleKinds.h"

namespace gw {

void FieldCodec<PlayerType>::read(PlayerType& out, const nlohmann::json& j, DataContext& ctx) {
    const VehicleKind* kind = j.is_string() ? VehicleKinds::find(j.get<std::string>()) : nullptr;
    // A number is refused like an unknown name, and out keeps its earlier value.
    if (!kind) return ctx.error("the name of a vehicle kind the game has (" + VehicleKinds::names() + ")");
    out = kind->type;
}

nlohmann::json FieldCodec<PlayerType>::write(const PlayerType& v, const TypeRegistry&) {
    if (const VehicleKind* kind = VehicleKinds::find(v)) return std::string(kind->dataName);
    return static_cast<int>(v);
}

} // namespace gw
