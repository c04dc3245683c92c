/*
 * Retargets the task camera's CameraOrbit, and changes nothing when the camera, the player or the
 * orbit component is absent.
 */
#include "game/vehicles/camera/TaskCameraAim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/camera/CameraOrbit.h"

namespace gw {

void aimTaskCameraAtPlayer(LevelContext& level) {
    GameObject* camera = level.camera(LevelCamera::task);
    GameObject* player = level.playerObject();
    if (!camera || !player) return;
    auto* orbit = camera->getComponent<CameraOrbit>();
    if (!orbit) return;
    Transform* aim = player->transform().find("OrbitTarget");
    // Only the target changes here; the orbit's angles and distance stay as they were.
    orbit->target = aim ? aim->gameObject().ref() : player->ref();
}

} // namespace gw
