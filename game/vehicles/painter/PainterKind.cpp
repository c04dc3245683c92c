/*
 * Describes the road painter as one VehicleKind value: painterKind fills it with labels and with
 * functions that register the component, word the task and create the bot's skill.
 */
#include "engine/core/TypeRegistry.h"
#include "game/vehicles/KindRows.h"
#include "game/vehicles/painter/PainterSkill.h"
#include "game/vehicles/painter/RoadPainter.h"

namespace gw {

namespace {
void registerPainterTypes(TypeRegistry& registry) {
    registry.add<RoadPainter>();
}

TaskLine painterTask(const LevelContext& level) {
    return {"Run the spray gun over each faint mark of the centre line", workLeftStep(level, "Marks")};
}
} // namespace

// The designators must follow VehicleKind's declaration order; members left out, such as
// taskSteps, keep their defaults.
VehicleKind painterKind() {
    return {
        .type = PlayerType::pathPainter,
        .dataName = "pathPainter",
        .title = "ROAD PAINTER",
        .vehicleField = "pathPainter",
        .registerTypes = registerPainterTypes,
        .taskLine = painterTask,
        .makeSkill = makePainterSkill,
        .countsClearingGoal = countsInEveryMode,
    };
}

} // namespace gw
