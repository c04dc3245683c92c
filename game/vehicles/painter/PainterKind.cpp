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

TaskLine painterTask(const GameManager& gm) {
    return {"Run the spray gun over each faint mark of the centre line", workLeftStep(gm, "Marks")};
}
} // namespace

VehicleKind painterKind() {
    VehicleKind kind;
    kind.type = PlayerType::pathPainter;
    kind.dataName = "pathPainter";
    kind.vehicleSlot = &GameManager::pathPainter;
    kind.registerTypes = registerPainterTypes;
    kind.makeSkill = makePainterSkill;
    kind.title = "ROAD PAINTER";
    kind.taskLine = painterTask;
    return kind;
}

} // namespace gw
