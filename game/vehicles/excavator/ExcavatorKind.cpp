/*
 * Describes the excavator to the rest of the game as a single VehicleKind value. excavatorKind
 * combines names, the four slider rows and pointers to the functions above it, through which the
 * component types are registered, the task is worded and its steps are counted. The level is
 * passed in on each call, so nothing is remembered between levels.
 */
#include "engine/core/TypeRegistry.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/KindRows.h"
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
    // The dumper counts these zones too, but its own list does not add the type, so this line
    // serves both kinds.
    registry.add<ShiftExcavatorControls>();
    registry.add<CityExcavatorItems>();
    registry.add<OffRoadExcavatorItems>();
    registry.add<ExcavatorChildMaker>();
}

// These are sliders, so each row names an axis and leaves the last string empty. The array has
// static storage and stays valid after excavatorKind returns.
constexpr KindControl kExcavatorControls[] = {
    {"TURN", "ExcavatorBase", ""},
    {"BOOM", "ExcavatorBoom", ""},
    {"ARM", "ExcavatorArm", ""},
    {"BUCKET", "ExcavatorBucket", ""},
};

TaskLine excavatorTask(const LevelContext&) {
    return {"Drive to the yellow pad, dig and tip the earth on the pile", ""};
}

// Each hand-over zone passes the work to another slider: a move of the arm.
int excavatorSteps(const LevelContext& level) {
    // A level with four zones gives 4 steps; without a level root the count is 0.
    const GameObject* root = level.levelRoot();
    return root ? static_cast<int>(root->getComponentsInChildren<ShiftExcavatorControls>(true).size()) : 0;
}
} // namespace

VehicleKind excavatorKind() {
    // Designated initializers must follow the order in which VehicleKind declares its members, and
    // members left out keep their defaults.
    return {
        .type = PlayerType::excavator,
        .dataName = "excavator",
        .title = "EXCAVATOR",
        .vehicleField = "excavator",
        .ownPanel = true,
        .panelField = "excavatorUIPanel",
        .registerTypes = registerExcavatorTypes,
        .engineStarted = aimTaskCameraAtPlayer,
        .controls = kExcavatorControls,
        .taskLine = excavatorTask,
        .taskSteps = excavatorSteps,
        .makeSkill = makeExcavatorSkill,
    };
}

} // namespace gw
