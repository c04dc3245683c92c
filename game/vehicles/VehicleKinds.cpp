/*
 * Keeps one constant table with a row per vehicle kind, each row supplied by that kind's own
 * function. Lookups scan it by type or data name, and callers get pointers or a span into the
 * table itself rather than copies. The same rows drive type registration, and a separate helper
 * words the count of work left for the task strip.
 */
#include "game/vehicles/VehicleKinds.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "game/play/GameManager.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/bulldozer/BulldozerKind.h"
#include "game/vehicles/camera/CameraOrbit.h"
#include "game/vehicles/crane/CraneKind.h"
#include "game/vehicles/dumper/DumperKind.h"
#include "game/vehicles/excavator/DrillExcavatorKind.h"
#include "game/vehicles/excavator/ExcavatorKind.h"
#include "game/vehicles/forklift/ForkliftKind.h"
#include "game/vehicles/mixer/MixerKind.h"
#include "game/vehicles/painter/PainterKind.h"
#include "game/vehicles/roller/RollerKind.h"
#include "game/vehicles/truck/TruckKind.h"

namespace gw {

namespace {
const std::array kKinds = {
    forkliftKind(),  mixerKind(),   rollerKind(),    truckKind(),  craneKind(),
    bulldozerKind(), painterKind(), excavatorKind(), dumperKind(), drillExcavatorKind(),
};
} // namespace

std::span<const VehicleKind> VehicleKinds::all() {
    return kKinds;
}

// The result points into the static table, so the caller never frees it, but must handle nullptr
// for a type that has no row.
const VehicleKind* VehicleKinds::find(PlayerType type) {
    for (const auto& kind : kKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

const VehicleKind* VehicleKinds::find(std::string_view dataName) {
    for (const auto& kind : kKinds)
        if (kind.dataName == dataName) return &kind;
    return nullptr;
}

std::string VehicleKinds::names() {
    std::string out;
    for (const auto& kind : kKinds) {
        if (!out.empty()) out += ", ";
        out += kind.dataName;
    }
    return out;
}

// With a goal of 5 and 2 cleared, "Piles" gives "Piles left: 3"; clearing 6 still reads 0, because
// the difference is clamped. No current level, or a goal of zero or less, gives an empty string.
std::string workLeftStep(const GameManager& gm, std::string_view things) {
    const Level_Handler* level = gm.currentLevelModel.get();
    if (!level || level->RequredMudToClear <= 0) return {};
    const int left = std::max(0, level->RequredMudToClear - level->mudCleared);
    return std::string(things) + " left: " + std::to_string(left);
}

void VehicleKinds::registerTypes(TypeRegistry& registry) {
    // Shared by the kinds worked in place (excavator, crane, mixer).
    registry.add<CameraOrbit>();
    // The hook is optional: a row that leaves it null is skipped.
    for (const auto& kind : kKinds)
        if (kind.registerTypes) kind.registerTypes(registry);
}

} // namespace gw
