#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/KindRows.h"
#include "game/vehicles/truck/CityTruckItems.h"
#include "game/vehicles/truck/OffRoadTruckItems.h"
#include "game/vehicles/truck/TruckSkill.h"

namespace gw {

namespace {
void registerTruckTypes(TypeRegistry& registry) {
    registry.add<CityTruckItems>();
    registry.add<OffRoadTruckItems>();
}

Routine truckCompleting(LevelContext& level) {
    // Off-road the finish zone sits on slopes: a truck left free would roll back out of it.
    if (GameObject* player = level.playerObject(); level.mode() == 1 && player)
        if (auto* body = player->getComponent<Rigidbody>()) body->setKinematic(true);
    co_return;
}

constexpr KindControl kTruckControls[] = {{"HORN", "", "Horn"}};

// The gate, and the weighbridge on the way when the level shows one.
int truckSteps(const LevelContext& level) {
    const GameObject* root = level.levelRoot();
    if (!root) return 0;
    const Transform* via = root->transform().find("Via");
    return via && via->gameObject().activeSelf() ? 2 : 1;
}

TaskLine truckTask(const LevelContext&) {
    return {"Drive to the gate the blue route line leads to", ""};
}
} // namespace

VehicleKind truckKind() {
    return {
        .type = PlayerType::truck,
        .dataName = "truck",
        .title = "TRUCK",
        .vehicleField = "truck",
        .registerTypes = registerTruckTypes,
        .completing = truckCompleting,
        .controls = kTruckControls,
        .taskLine = truckTask,
        .taskSteps = truckSteps,
        .makeSkill = makeTruckSkill,
    };
}

} // namespace gw
