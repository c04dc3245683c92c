#include "game/world/MiniMapController.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/play/GameManager.h"

namespace gw {

namespace {
// The yaw of a rotation read from its forward direction, so pitch and roll of the player (a truck on
// a slope) never reach the map.
float yawOf(const Transform& t) {
    const Vec3 f = t.forward();
    if (f.x * f.x + f.z * f.z < 1e-12f) return t.eulerAngles().y;
    return glm::degrees(std::atan2(f.x, f.z));
}
} // namespace

void MiniMapController::awake() {
    instance = ref<MiniMapController>();
}

void MiniMapController::start() {
    invoke("ChangePlayer", 0.25f);
}

void MiniMapController::ChangePlayer() {
    if (GameManager* gm = GameManager::Instance.get()) player = gm->player;
}

void MiniMapController::update() {
    if (!player) return;
    const Transform& p = player->transform();
    const Vec3 at = p.position();
    newposition = Vec3(at.x, transform().position().y, at.z);
    transform().setPositionAndRotation(newposition, fromEuler(Vec3(90.0f, yawOf(p), 0.0f)));
}

void MiniMapController::RevertStuf() {
    if (!player) return;
    const Vec3 at = player->transform().position();
    transform().setPosition(Vec3(at.x, transform().position().y - 50.0f, at.z));
}

void MiniMapController::reflect(TypeBuilder<MiniMapController>& t) {
    t.name("MiniMapController");
    t.field("player", &MiniMapController::player);
    t.op("ChangePlayer", &MiniMapController::ChangePlayer);
    t.op("RevertStuf", &MiniMapController::RevertStuf);
}

} // namespace gw
