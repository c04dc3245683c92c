#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/KindRows.h"
#include "game/vehicles/drill/DrillExcavatorController.h"
#include "game/vehicles/drill/DrillExcavatorSkill.h"

namespace gw {

namespace {
void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
bool shown(const GameObject* o) {
    return o && o->activeSelf();
}

void registerDrillExcavatorTypes(TypeRegistry& registry) {
    registry.add<DrillExcavatorController>();
}

// The drill buttons join the driving controls: the drill is worked while driving.
void drillEngineStarted(LevelContext& level) {
    show(level.panel(LevelPanel::machine), true);
}

// The pause panel takes the drill buttons away with the driving controls, and gives them back only
// where the driving controls come back too.
void drillPaused(LevelContext& level) {
    show(level.panel(LevelPanel::machine), false);
}
void drillResumed(LevelContext& level) {
    if (shown(level.panel(LevelPanel::driving))) show(level.panel(LevelPanel::machine), true);
}

constexpr KindControl kDrillControls[] = {{"DRILL UP", "", "DrillUp"}, {"DRILL DOWN", "", "DrillDown"}};

TaskLine drillTask(const LevelContext& level) {
    return {"Hold LOWER and drive the drill into each rock pile", workLeftStep(level, "Piles")};
}
} // namespace

VehicleKind drillExcavatorKind() {
    return {
        .dataName = "drillExcavator",
        .title = "DRILLING EXCAVATOR",
        .ownPanel = true,
        .registerTypes = registerDrillExcavatorTypes,
        .engineStarted = drillEngineStarted,
        .paused = drillPaused,
        .resumed = drillResumed,
        .controls = kDrillControls,
        .taskLine = drillTask,
        .makeSkill = makeDrillExcavatorSkill,
        .countsClearingGoal = countsInEveryMode,
    };
}

} // namespace gw
