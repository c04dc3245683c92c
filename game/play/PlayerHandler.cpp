/*
 * Blocks the player's vehicle while it is in a stop zone, by clearing and setting canControl on
 * the GameManager's playerVehicle. Without a manager or vehicle the callbacks still run.
 */
#include "game/play/PlayerHandler.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/play/GameManager.h"

namespace gw {

namespace {
void setControl(bool on) {
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->playerVehicle)
        gm->playerVehicle->canControl = on;
}
} // namespace

void PlayerHandler::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Stop")) return;
    // Control is taken before the callbacks run, so a callback that sets canControl has the last
    // word.
    setControl(false);
    onTrigger.invoke({}, &world().log());
}

void PlayerHandler::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Stop")) setControl(true);
}

void PlayerHandler::reflect(TypeBuilder<PlayerHandler>& t) {
    t.name("PlayerHandler");
    t.field("onTrigger", &PlayerHandler::onTrigger);
}

} // namespace gw
