/*
 * Sets up a spawned level and tracks the work done in it. awake() finds the vehicle kind from the
 * level's record, may make that kind's vehicle the manager's player, may count the clearing goal
 * from the scene, and then activates the player and puts it at spawnPoint. During play MudClear()
 * counts towards that goal and completes the level through GameManager, while ReachToPick()
 * switches the task markers.
 */
#include "game/play/Level_Handler.h"

#include "engine/render/Material.h"
#include "engine/ui/UiImage.h"
#include "game/play/GameManager.h"
#include "game/play/Levels.h"
#include "game/play/VehicleKinds.h"

namespace gw {

void Level_Handler::awake() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    const Levels* record = gm->currentRecord();
    if (!record) return;
    // Which modes put the player in the kind's vehicle, and whether the level counts its clearing
    // goal, are the kind's to say.
    const VehicleKind* kind = VehicleKinds::find(record->playerType);
    const int mode = gm->currentMode;
    // A kind without a choosesVehicle rule takes its own vehicle in every mode. Where vehicleFor()
    // gives none, the player already set in the manager stays.
    if (kind && (!kind->choosesVehicle || kind->choosesVehicle(mode)))
        if (GameObject* vehicle = gm->vehicleFor(kind->type)) gm->player = vehicle->ref();
    const bool countGoal = kind && kind->countsClearingGoal && kind->countsClearingGoal(mode, *this);
    // Replaces the value loaded from the level's data: a mudParent with 12 children makes the goal
    // 12. In the other cases the loaded value stands.
    if (countGoal && mudParent) RequredMudToClear = mudParent->transform().childCount();
    if (!gm->player) return;
    gm->player->setActive(true);
    if (spawnPoint) {
        Transform& spawn = spawnPoint->transform();
        gm->player->transform().setPositionAndRotation(spawn.position(), spawn.rotation());
    }
}

void Level_Handler::MudClear() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->levelProgressBar)
        if (Transform* bar = gm->levelProgressBar->transform().parent()) bar->gameObject().setActive(true);
    mudCleared += 1;
    // A goal of 0 shows a full bar instead of dividing by zero; 3 cleared of 12 gives 0.25.
    temp = RequredMudToClear != 0 ? static_cast<float>(mudCleared) / static_cast<float>(RequredMudToClear)
                                  : 1.0f;
    if (gm && gm->levelProgressBar) gm->levelProgressBar->setFillAmount(temp);
    // Testing for equality completes the level on the one call that reaches the goal; further
    // calls keep counting without reporting it again.
    if (mudCleared == RequredMudToClear && gm) gm->ShowLevelStatus(true);
}

// Reads both counters but changes neither, so whoever calls this must advance them. With both at 0
// it hides tasks[0] and shows tasks[1]; an index outside the list is ignored, so the last task has
// no successor to show.
void Level_Handler::ReachToPick() {
    auto at = [this](int i) -> GameObject* {
        if (i < 0 || i >= static_cast<int>(tasks.size())) return nullptr;
        return tasks[static_cast<std::size_t>(i)].get();
    };
    if (GameObject* picked = at(numberOfpickedObjects)) picked->setActive(false);
    if (GameObject* next = at(taskCounter + 1)) next->setActive(true);
}

// Only stores the point and does not move the vehicle; null clears it.
void Level_Handler::ChangeReSpawnPoint(GameObject* spawn) {
    spawnPoint = spawn ? spawn->ref() : Ref<GameObject>();
}

void Level_Handler::reflect(TypeBuilder<Level_Handler>& t) {
    t.name("Level_Handler");
    t.field("spawnPoint", &Level_Handler::spawnPoint);
    t.field("isBullHand", &Level_Handler::isBullHand);
    t.field("mudParent", &Level_Handler::mudParent);
    t.field("isMixerLeft", &Level_Handler::isMixerLeft);
    t.field("needBucket", &Level_Handler::needBucket);
    t.field("cementConcrete", &Level_Handler::cementConcrete);
    t.field("asphaltConcrete", &Level_Handler::asphaltConcrete);
    t.field("mixerAnimationName", &Level_Handler::mixerAnimationName);
    t.field("adjustRope", &Level_Handler::adjustRope);
    t.field("ropeValue", &Level_Handler::ropeValue);
    t.field("pickFromGround", &Level_Handler::pickFromGround);
    t.field("pickFromTruck", &Level_Handler::pickFromTruck);
    t.field("pickandDropOnGround", &Level_Handler::pickandDropOnGround);
    t.field("showForkTutorial", &Level_Handler::showForkTutorial);
    t.field("requiredNuOfTasks", &Level_Handler::requiredNuOfTasks);
    t.field("tasks", &Level_Handler::tasks);
    t.field("changeMaterial", &Level_Handler::changeMaterial);
    t.field("mudMaterial", &Level_Handler::mudMaterial);
    t.field("mudParticleMaterial", &Level_Handler::mudParticleMaterial);
    t.field("startControlID", &Level_Handler::startControlID);
    t.field("cameraPos", &Level_Handler::cameraPos);
    t.field("excavatorStopPos", &Level_Handler::excavatorStopPos);
    t.field("isDropStones", &Level_Handler::isDropStones);
    t.field("temp", &Level_Handler::temp);
    t.field("mudCleared", &Level_Handler::mudCleared);
    t.field("RequredMudToClear", &Level_Handler::RequredMudToClear);
    t.field("numberOfpickedObjects", &Level_Handler::numberOfpickedObjects);
    t.field("taskCounter", &Level_Handler::taskCounter);
    t.op("MudClear", &Level_Handler::MudClear);
    t.op("ReachToPick", &Level_Handler::ReachToPick);
    t.op("ChangeReSpawnPoint", &Level_Handler::ChangeReSpawnPoint);
}

} // namespace gw
