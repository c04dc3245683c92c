/*
 * Keeps the vehicle kinds in one process-wide list that lookups scan from front to back. `add`
 * guards what those lookups rely on: data names are non-empty and unique, and no two rows share a
 * type. The helpers at the end serve the rows' own hooks.
 */
#include "game/play/VehicleKinds.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"

namespace gw {

namespace {
// The list is built on first use, so a kind can be added even during static initialisation. A
// deque is used because appending leaves references to existing rows valid, which a vector would
// not.
std::deque<VehicleKind>& rows() {
    static std::deque<VehicleKind> kinds;
    return kinds;
}
} // namespace

const std::deque<VehicleKind>& VehicleKinds::all() {
    return rows();
}

const VehicleKind* VehicleKinds::find(PlayerType type) {
    for (const auto& kind : rows())
        if (kind.type == type) return &kind;
    return nullptr;
}

const VehicleKind* VehicleKinds::find(std::string_view dataName) {
    for (const auto& kind : rows())
        if (kind.dataName == dataName) return &kind;
    return nullptr;
}

std::string VehicleKinds::names() {
    std::string out;
    for (const auto& kind : rows()) {
        if (!out.empty()) out += ", ";
        out += kind.dataName;
    }
    return out;
}

const VehicleKind& VehicleKinds::add(const VehicleKind& kind) {
    if (kind.dataName.empty()) throw std::invalid_argument("VehicleKinds: a kind needs a data name");
    // The name is checked before the type, so adding the same kind twice returns the first row
    // instead of throwing over its own type.
    if (const VehicleKind* known = find(kind.dataName)) return *known;
    if (kind.type == kPlayerTypeFromRegistry) {
        VehicleKind numbered = kind;
        int value = kFirstRegisteredPlayerType;
        // Takes the first gap: if the first two values are in use, the kind gets the third. A
        // value freed by `remove` can be given out again.
        while (find(static_cast<PlayerType>(value)))
            ++value;
        numbered.type = static_cast<PlayerType>(value);
        return rows().emplace_back(numbered);
    }
    if (const VehicleKind* other = find(kind.type))
        throw std::invalid_argument("VehicleKinds: the kind '" + std::string(kind.dataName) +
                                    "' has the type " + std::to_string(static_cast<int>(kind.type)) +
                                    " of '" + std::string(other->dataName) + "'");
    return rows().emplace_back(kind);
}

// Pointers and references to rows obtained earlier must not be used after a removal.
void VehicleKinds::remove(std::string_view dataName) {
    auto& kinds = rows();
    kinds.erase(std::remove_if(kinds.begin(), kinds.end(),
                               [dataName](const VehicleKind& k) { return k.dataName == dataName; }),
                kinds.end());
}

void VehicleKinds::registerTypes(TypeRegistry& registry) {
    for (const auto& kind : rows())
        if (kind.registerTypes) kind.registerTypes(registry);
}

std::string workLeftStep(const LevelContext& context, std::string_view things) {
    const Level_Handler* level = context.levelModel();
    if (!level || level->RequredMudToClear <= 0) return {};
    // A goal of 5 with 2 cleared gives "left: 3"; clearing more than the goal still shows 0.
    const int left = std::max(0, level->RequredMudToClear - level->mudCleared);
    return std::string(things) + " left: " + std::to_string(left);
}

bool countsInEveryMode(int, const Level_Handler&) {
    return true;
}

} // namespace gw
