/*
 * Each frame the player's position is tested against a ground rectangle and a lowest height, and a
 * machine outside either is stopped and respawned through the game manager. A countdown then skips
 * the test, so that one fall does not ask for several respawns.
 */
#include "game/world/PlayAreaGuard.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/play/GameManager.h"

namespace gw {

void PlayAreaGuard::reflect(TypeBuilder<PlayAreaGuard>& t) {
    t.name("PlayAreaGuard");
    t.field("area", &PlayAreaGuard::area);
    t.field("lowest", &PlayAreaGuard::lowest);
}

bool PlayAreaGuard::outside(Vec3 p) const {
    return p.y < lowest || p.x < area.x || p.z < area.y || p.x > area.z || p.z > area.w;
}

void PlayAreaGuard::update() {
    if (wait_ > 0.0f) {
        wait_ -= world().time().deltaTime();
        return;
    }
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->player || !gm->playerVehicle || !gm->player->activeInHierarchy()) return;
    const Vec3 at = gm->player->transform().position();
    if (!outside(at)) return;
    // Whatever speed carried it off would carry it off again from the spawn point.
    if (auto* body = gm->player->getComponent<Rigidbody>()) {
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
    }
    gm->playerVehicle->canControl = false;
    gm->RespawnVehicle();
    world().trace({{"ev", "offTheGround"}, {"object", gm->player->name()}, {"at", {at.x, at.y, at.z}}});
    wait_ = 1.5f;
}

} // namespace gw
