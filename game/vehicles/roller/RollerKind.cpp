#include "game/vehicles/roller/RollerKind.h"

#include "game/play/GameManager.h"
#include "game/vehicles/roller/RollerSkill.h"

namespace gw {

namespace {
TaskLine rollerTask(const GameManager& gm) {
    return {"Roll the drum over each grey patch of fresh asphalt", workLeftStep(gm, "Patches")};
}
} // namespace

// The patches it presses are concrete pieces, registered with the mixer's; the roller itself is a
// plain drivable vehicle with its drum tagged as the working part.
VehicleKind rollerKind() {
    VehicleKind kind;
    kind.type = PlayerType::roller;
    kind.dataName = "roller";
    kind.vehicleSlot = &GameManager::roller;
    kind.makeSkill = makeRollerSkill;
    kind.title = "ROAD ROLLER";
    kind.taskLine = rollerTask;
    return kind;
}

} // namespace gw
