#include "game/vehicles/bulldozer/BulldozerKind.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/GameManager.h"
#include "game/vehicles/bulldozer/BulldozerController.h"
#include "game/vehicles/bulldozer/BulldozerSkill.h"
#include "game/vehicles/bulldozer/RemoveMudPiles.h"

namespace gw {

namespace {
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void registerBulldozerTypes(TypeRegistry& registry) {
    registry.add<BulldozerController>();
    registry.add<RemoveMudPiles>();
}

// The blade panel comes up instead of the driving controls.
void bulldozerEngineStarted(GameManager& gm) {
    show(gm.raceUIPanel, false);
    show(gm.bulldozerUIPanel, true);
}

// Back from the pause panel during the blade stage: the driving controls stay hidden.
void bulldozerResumed(GameManager& gm) {
    if (gm.bulldozerUIPanel && gm.bulldozerUIPanel->activeSelf()) show(gm.raceUIPanel, false);
}

// The last pile pushed, the bulldozer rolls on a moment before it is held.
Routine bulldozerCompleting(GameManager& gm) {
    co_await seconds(2);
    if (gm.player)
        if (auto* body = gm.player->getComponent<Rigidbody>()) body->setKinematic(true);
}

constexpr KindControl kBulldozerControls[] = {{"BLADE UP", "", "ArmUp"}, {"BLADE DOWN", "", "ArmDown"}};

TaskLine bulldozerTask(const GameManager& gm) {
    return {"Lower the blade and push the mud piles off the road", workLeftStep(gm, "Piles")};
}
} // namespace

VehicleKind bulldozerKind() {
    VehicleKind kind;
    kind.type = PlayerType::bulldozer;
    kind.dataName = "bulldozer";
    kind.vehicleSlot = &GameManager::bulldozer;
    kind.panelSlot = &GameManager::bulldozerUIPanel;
    kind.registerTypes = registerBulldozerTypes;
    kind.engineStarted = bulldozerEngineStarted;
    kind.resumed = bulldozerResumed;
    kind.completing = bulldozerCompleting;
    kind.makeSkill = makeBulldozerSkill;
    kind.title = "BULLDOZER";
    kind.controls = kBulldozerControls;
    kind.taskLine = bulldozerTask;
    return kind;
}

} // namespace gw
