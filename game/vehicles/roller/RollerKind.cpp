#include "game/vehicles/KindRows.h"
#include "game/vehicles/roller/RollerSkill.h"

namespace gw {

namespace {
TaskLine rollerTask(const LevelContext& level) {
    return {"Roll the drum over each grey patch of fresh asphalt", workLeftStep(level, "Patches")};
}
} // namespace

// The patches it presses are concrete pieces, registered with the mixer's; the roller itself is a
// plain drivable vehicle with its drum tagged as the working part.
VehicleKind rollerKind() {
    return {
        .type = PlayerType::roller,
        .dataName = "roller",
        .title = "ROAD ROLLER",
        .vehicleField = "roller",
        .taskLine = rollerTask,
        .makeSkill = makeRollerSkill,
        // Off-road has no roller levels: the kind puts the player in no vehicle there, nor counts.
        .choosesVehicle = [](int mode) { return mode == 0; },
        .countsClearingGoal = [](int mode, const Level_Handler&) { return mode == 0; },
    };
}

} // namespace gw
