#include "game/vehicles/dumper/DumperKind.h"

#include "engine/core/TypeRegistry.h"
#include "game/play/GameManager.h"
#include "game/vehicles/camera/TaskCameraAim.h"
#include "game/vehicles/dumper/CityDumperItems.h"
#include "game/vehicles/dumper/DumperController.h"
#include "game/vehicles/dumper/DumperSkill.h"
#include "game/vehicles/dumper/Dumper_UI.h"
#include "game/vehicles/dumper/OffroadDumperItems.h"
#include "game/vehicles/excavator/ShiftExcavatorControls.h"

namespace gw {

namespace {
void registerDumperTypes(TypeRegistry& registry) {
    registry.add<DumperController>();
    registry.add<Dumper_UI>();
    registry.add<CityDumperItems>();
    registry.add<OffroadDumperItems>();
}

constexpr KindControl kDumperControls[] = {{"BODY", "DumperBody", ""}, {"BACK DOOR", "DumperDoor", ""}};

TaskLine dumperTask(const GameManager&) {
    return {"Drive to the yellow pad, tip the body and open the door", ""};
}

// The body and the door each have their zone: tip, then open.
int dumperSteps(const GameManager& gm) {
    return gm.spawnedLevel
               ? static_cast<int>(
                     gm.spawnedLevel->getComponentsInChildren<ShiftExcavatorControls>(true).size())
               : 0;
}
} // namespace

VehicleKind dumperKind() {
    VehicleKind kind;
    kind.type = PlayerType::dumper;
    kind.dataName = "dumper";
    kind.vehicleSlot = &GameManager::dumper;
    kind.panelSlot = &GameManager::dumperUIPanel;
    kind.registerTypes = registerDumperTypes;
    kind.engineStarted = aimTaskCameraAtPlayer;
    kind.makeSkill = makeDumperSkill;
    kind.title = "DUMPER";
    kind.controls = kDumperControls;
    kind.taskLine = dumperTask;
    kind.taskSteps = dumperSteps;
    return kind;
}

} // namespace gw
