/*
 * Describes the dumper to the rest of the game as a single VehicleKind value. dumperKind fills in
 * names, the control rows and pointers to the functions above it, which are called later to
 * register the component types, word the task, count its steps or make the bot's skill. Nothing
 * here keeps state between calls.
 */
#include "engine/core/TypeRegistry.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/KindRows.h"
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

// The middle strings repeat Dumper_UI::kAxes, so an axis renamed there must be renamed here too.
constexpr KindControl kDumperControls[] = {{"BODY", "DumperBody", ""}, {"BACK DOOR", "DumperDoor", ""}};

TaskLine dumperTask(const LevelContext&) {
    return {"Drive to the yellow pad, tip the body and open the door", ""};
}

// The body and the door each have their zone: tip, then open.
int dumperSteps(const LevelContext& level) {
    // Two zones under the root give 2 steps; with no level root the count is 0.
    const GameObject* root = level.levelRoot();
    return root ? static_cast<int>(root->getComponentsInChildren<ShiftExcavatorControls>(true).size()) : 0;
}
} // namespace

VehicleKind dumperKind() {
    return {
        .type = PlayerType::dumper,
        .dataName = "dumper",
        .title = "DUMPER",
        .vehicleField = "dumper",
        .ownPanel = true,
        .panelField = "dumperUIPanel",
        .registerTypes = registerDumperTypes,
        .engineStarted = aimTaskCameraAtPlayer,
        .controls = kDumperControls,
        .taskLine = dumperTask,
        .taskSteps = dumperSteps,
        .makeSkill = makeDumperSkill,
    };
}

} // namespace gw
