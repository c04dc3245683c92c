#include "game/vehicles/excavator/DrillExcavatorKind.h"

#include "engine/core/TypeRegistry.h"
#include "game/play/GameManager.h"
#include "game/vehicles/excavator/DrillExcavatorController.h"
#include "game/vehicles/excavator/DrillExcavatorSkill.h"

namespace gw {

namespace {
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
bool shown(const Ref<GameObject>& o) {
    return o && o->activeSelf();
}

void registerDrillExcavatorTypes(TypeRegistry& registry) {
    registry.add<DrillExcavatorController>();
}

// The drill buttons join the driving controls: the drill is worked while driving.
void drillEngineStarted(GameManager& gm) {
    show(gm.drillExcavatorUIPanel, true);
}

// The pause panel takes the drill buttons away with the driving controls, and gives them back only
// where the driving controls come back too.
void drillPaused(GameManager& gm) {
    show(gm.drillExcavatorUIPanel, false);
}
void drillResumed(GameManager& gm) {
    if (shown(gm.raceUIPanel)) show(gm.drillExcavatorUIPanel, true);
}

constexpr KindControl kDrillControls[] = {{"DRILL UP", "", "DrillUp"}, {"DRILL DOWN", "", "DrillDown"}};

TaskLine drillTask(const GameManager& gm) {
    return {"Hold LOWER and drive the drill into each rock pile", workLeftStep(gm, "Piles")};
}
} // namespace

VehicleKind drillExcavatorKind() {
    VehicleKind kind;
    kind.type = PlayerType::drillExcavator;
    kind.dataName = "drillExcavator";
    kind.vehicleSlot = &GameManager::drillExcavator;
    kind.panelSlot = &GameManager::drillExcavatorUIPanel;
    kind.registerTypes = registerDrillExcavatorTypes;
    kind.engineStarted = drillEngineStarted;
    kind.paused = drillPaused;
    kind.resumed = drillResumed;
    kind.makeSkill = makeDrillExcavatorSkill;
    kind.title = "DRILLING EXCAVATOR";
    kind.controls = kDrillControls;
    kind.taskLine = drillTask;
    return kind;
}

} // namespace gw
