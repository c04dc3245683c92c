#include "game/vehicles/truck/TruckKind.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/GameManager.h"
#include "game/vehicles/truck/CityTruckItems.h"
#include "game/vehicles/truck/OffRoadTruckItems.h"
#include "game/vehicles/truck/TruckSkill.h"

namespace gw {

namespace {
void registerTruckTypes(TypeRegistry& registry) {
    registry.add<CityTruckItems>();
    registry.add<OffRoadTruckItems>();
}

Routine truckCompleting(GameManager& gm) {
    // Off-road the finish zone sits on slopes: a truck left free would roll back out of it.
    if (gm.currentMode == 1 && gm.player)
        if (auto* body = gm.player->getComponent<Rigidbody>()) body->setKinematic(true);
    co_return;
}

constexpr KindControl kTruckControls[] = {{"HORN", "", "Horn"}};

TaskLine truckTask(const GameManager&) {
    return {"Drive to the gate the blue route line leads to", ""};
}

// The gate, and the weighbridge on the way when the level shows one.
int truckSteps(const GameManager& gm) {
    if (!gm.spawnedLevel) return 0;
    const Transform* via = gm.spawnedLevel->transform().find("Via");
    return via && via->gameObject().activeSelf() ? 2 : 1;
}
} // namespace

VehicleKind truckKind() {
    VehicleKind kind;
    kind.type = PlayerType::truck;
    kind.dataName = "truck";
    kind.vehicleSlot = &GameManager::truck;
    kind.registerTypes = registerTruckTypes;
    kind.completing = truckCompleting;
    kind.makeSkill = makeTruckSkill;
    kind.title = "TRUCK";
    kind.controls = kTruckControls;
    kind.taskLine = truckTask;
    kind.taskSteps = truckSteps;
    return kind;
}

} // namespace gw
