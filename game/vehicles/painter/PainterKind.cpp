/*
 * Builds the road painter's vehicle record, with RoadPainter as the one component type it
 * registers.
 */
#include "game/vehicles/painter/PainterKind.h"

#include "engine/core/TypeRegistry.h"
#include "game/play/GameManager.h"
#include "game/vehicles/painter/PainterSkill.h"
#include "game/vehicles/painter/RoadPainter.h"

namespace gw {

namespace {
void registerPainterTypes(TypeRegistry& registry) {
    registry.add<RoadPainter>();
}
} // namespace

VehicleKind painterKind() {
    VehicleKind kind;
    kind.type = PlayerType::pathPainter;
    kind.dataName = "pathPainter";
    // Unlike the mixer's record, panelSlot is not set here and keeps its VehicleKind default.
    kind.vehicleSlot = &GameManager::pathPainter;
    kind.registerTypes = registerPainterTypes;
    kind.makeSkill = makePainterSkill;
    return kind;
}

} // namespace gw
