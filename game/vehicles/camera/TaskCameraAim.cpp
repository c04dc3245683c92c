/*
 * Returns without changing anything when the camera, the player or the camera's CameraOrbit is
 * absent; otherwise it replaces whatever target the orbit had before.
 */
#include "game/vehicles/camera/TaskCameraAim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/play/GameManager.h"
#include "game/vehicles/camera/CameraOrbit.h"

namespace gw {

void aimTaskCameraAtPlayer(GameManager& gm) {
    if (!gm.craneCamera || !gm.player) return;
    auto* orbit = gm.craneCamera->getComponent<CameraOrbit>();
    if (!orbit) return;
    Transform* aim = gm.player->transform().find("OrbitTarget");
    orbit->target = aim ? aim->gameObject().ref() : gm.player;
}

} // namespace gw
