#include "game/vehicles/excavator/ExcavatorKind.h"

#include "engine/core/TypeRegistry.h"
#include "game/play/GameManager.h"
#include "game/vehicles/camera/TaskCameraAim.h"
#include "game/vehicles/excavator/CityExcavatorItems.h"
#include "game/vehicles/excavator/ExcavatorChildMaker.h"
#include "game/vehicles/excavator/ExcavatorController.h"
#include "game/vehicles/excavator/ExcavatorMobileDrag.h"
#include "game/vehicles/excavator/ExcavatorSkill.h"
#include "game/vehicles/excavator/Excavator_UI.h"
#include "game/vehicles/excavator/OffRoadExcavatorItems.h"
#include "game/vehicles/excavator/ShiftExcavatorControls.h"

namespace gw {

namespace {
void registerExcavatorTypes(TypeRegistry& registry) {
    registry.add<ExcavatorController>();
    registry.add<Excavator_UI>();
    registry.add<ExcavatorMobileDrag>();
    registry.add<ShiftExcavatorControls>();
    registry.add<CityExcavatorItems>();
    registry.add<OffRoadExcavatorItems>();
    registry.add<ExcavatorChildMaker>();
}

constexpr KindControl kExcavatorControls[] = {
    {"TURN", "ExcavatorBase", ""},
    {"BOOM", "ExcavatorBoom", ""},
    {"ARM", "ExcavatorArm", ""},
    {"BUCKET", "ExcavatorBucket", ""},
};

TaskLine excavatorTask(const GameManager&) {
    return {"Drive to the yellow pad, dig and tip the earth on the pile", ""};
}

// Each hand-over zone passes the work to another slider: a move of the arm.
int excavatorSteps(const GameManager& gm) {
    return gm.spawnedLevel
               ? static_cast<int>(
                     gm.spawnedLevel->getComponentsInChildren<ShiftExcavatorControls>(true).size())
               : 0;
}
} // namespace

VehicleKind excavatorKind() {
    VehicleKind kind;
    kind.type = PlayerType::excavator;
    kind.dataName = "excavator";
    kind.vehicleSlot = &GameManager::excavator;
    kind.panelSlot = &GameManager::excavatorUIPanel;
    kind.registerTypes = registerExcavatorTypes;
    kind.engineStarted = aimTaskCameraAtPlayer;
    kind.makeSkill = makeExcavatorSkill;
    kind.title = "EXCAVATOR";
    kind.controls = kExcavatorControls;
    kind.taskLine = excavatorTask;
    kind.taskSteps = excavatorSteps;
    return kind;
}

} // namespace gw
