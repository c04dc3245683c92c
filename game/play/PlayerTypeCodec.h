#pragma once
// Level records name their vehicle kind by its data name ("truck"), not by a number: a record reads
// like what it is, and a kind the game cannot play is refused where the record is written.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldCodec.h"
#include "game/play/PlayerType.h"

namespace gw {

template <> struct FieldCodec<PlayerType> {
    static constexpr const char* name = "vehicle kind";
    static void read(PlayerType& out, const nlohmann::json& j, DataContext& ctx);
    static nlohmann::json write(const PlayerType& v, const TypeRegistry&);
};

} // namespace gw
