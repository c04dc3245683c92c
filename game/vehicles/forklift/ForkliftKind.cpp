#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/vehicle/ChaseCamera.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/KindRows.h"
#include "game/vehicles/forklift/ForkController.h"
#include "game/vehicles/forklift/ForkliftSkill.h"
#include "game/vehicles/forklift/PlayerTrigger.h"

namespace gw {

namespace {
void registerForkliftTypes(TypeRegistry& registry) {
    registry.add<PlayerTrigger>();
    registry.add<ForkController>();
}

Routine forkliftCompleting(LevelContext& level) {
    // Back from the fork camera to the main one. The chase camera's own object is switched off while
    // the forks are worked, so it comes back on too, or the finished level would show no view.
    if (PlayerTrigger* flow = PlayerTrigger::Instance.get()) {
        if (flow->forkCamera) flow->forkCamera->setActive(false);
        if (flow->chaseCamera) flow->chaseCamera->gameObject().setActive(true);
    }
    if (GameObject* chase = level.camera(LevelCamera::chase)) chase->setActive(true);
    co_return;
}

constexpr KindControl kForkControls[] = {{"FORKS DOWN / UP", "ForkLever", ""}};

// What to do now follows the handling step, so a first-time player parked at a pallet reads what
// the lever is for; each arrival at a pick-up or drop marker is one step of the level's chain.
std::string forkliftNow(const LevelContext& context) {
    const PlayerTrigger* flow = PlayerTrigger::Instance.get();
    if (!flow) return "Take the pallet from the marker to the green pad";
    const GameObject* lever = context.panelFor(PlayerType::fork);
    const bool parked = lever && lever->activeInHierarchy();
    switch (flow->stopFor) {
    case STOPFOR::pick:
        return "Lower the forks to slide them under the pallet";
    case STOPFOR::pickFromTruck:
        return "Raise the forks into the pallet";
    case STOPFOR::drop:
        return "Lower the forks to set the pallet down";
    case STOPFOR::up:
        if (parked) return "Lift the pallet";
        break;
    default:
        break;
    }
    if (flow->carriesLoad()) return "Take the pallet to the green pad";
    return "Drive to the pallet on the yellow pad";
}

TaskLine forkliftTask(const LevelContext& context) {
    const Level_Handler* level = context.levelModel();
    std::string now = forkliftNow(context);
    if (!level || level->requiredNuOfTasks < 2) return {now, ""};
    const int step = std::min(level->taskCounter + 1, level->requiredNuOfTasks);
    return {now, "Step " + std::to_string(step) + " of " + std::to_string(level->requiredNuOfTasks)};
}
} // namespace

VehicleKind forkliftKind() {
    return {
        .type = PlayerType::fork,
        .dataName = "fork",
        .title = "FORKLIFT",
        .vehicleField = "fork",
        .ownPanel = true,
        .panelField = "forkUIPanel",
        .registerTypes = registerForkliftTypes,
        .completing = forkliftCompleting,
        .controls = kForkControls,
        .taskLine = forkliftTask,
        .makeSkill = makeForkliftSkill,
    };
}

} // namespace gw
