#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/KindRows.h"
#include "game/vehicles/bulldozer/BulldozerController.h"
#include "game/vehicles/bulldozer/BulldozerSkill.h"
#include "game/vehicles/bulldozer/RemoveMudPiles.h"

namespace gw {

namespace {
void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void registerBulldozerTypes(TypeRegistry& registry) {
    registry.add<BulldozerController>();
    registry.add<RemoveMudPiles>();
}

// The blade panel comes up instead of the driving controls.
void bulldozerEngineStarted(LevelContext& level) {
    show(level.panel(LevelPanel::driving), false);
    show(level.panelFor(PlayerType::bulldozer), true);
}

// Back from the pause panel during the blade stage: the driving controls stay hidden.
void bulldozerResumed(LevelContext& level) {
    if (GameObject* blade = level.panelFor(PlayerType::bulldozer); blade && blade->activeSelf())
        show(level.panel(LevelPanel::driving), false);
}

// The last pile pushed, the bulldozer rolls on a moment before it is held.
Routine bulldozerCompleting(LevelContext& level) {
    co_await seconds(2);
    if (GameObject* player = level.playerObject())
        if (auto* body = player->getComponent<Rigidbody>()) body->setKinematic(true);
}

constexpr KindControl kBulldozerControls[] = {{"BLADE UP", "", "ArmUp"}, {"BLADE DOWN", "", "ArmDown"}};

TaskLine bulldozerTask(const LevelContext& level) {
    return {"Lower the blade and push the mud piles off the road", workLeftStep(level, "Piles")};
}
} // namespace

VehicleKind bulldozerKind() {
    return {
        .type = PlayerType::bulldozer,
        .dataName = "bulldozer",
        .title = "BULLDOZER",
        .vehicleField = "bulldozer",
        .ownPanel = true,
        .panelField = "bulldozerUIPanel",
        .registerTypes = registerBulldozerTypes,
        .engineStarted = bulldozerEngineStarted,
        .resumed = bulldozerResumed,
        .completing = bulldozerCompleting,
        .controls = kBulldozerControls,
        .taskLine = bulldozerTask,
        .makeSkill = makeBulldozerSkill,
        .countsClearingGoal = countsInEveryMode,
    };
}

} // namespace gw
