/*
 * Places the goal marker after the frame's updates, from the player's pose and the goal that
 * GpsHandler holds at that moment. A changed goal therefore needs no notice to this map.
 */
#include "game/world/RadarMap.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/play/GameManager.h"
#include "game/world/GpsHandler.h"

namespace gw {

void RadarMap::start() {
    invoke("ChangePlayer", 0.25f);
}

void RadarMap::ChangePlayer() {
    if (GameManager* gm = GameManager::Instance.get()) player = gm->player;
}

void RadarMap::lateUpdate() {
    if (!goalMarker) return;
    GpsHandler* gps = GpsHandler::instance.get();
    GameObject* goal = gps ? gps->target.get() : nullptr;
    if (!player || !goal) {
        // Hides the marker's object and not this one, so a later lateUpdate can show it again.
        goalMarker->gameObject().setActive(false);
        return;
    }
    const Transform& p = player->transform();
    const Vec3 d = goal->transform().position() - p.position();
    // In the map's frame: up on the map is the player's heading.
    const Vec3 f = p.forward();
    const float yaw = std::atan2(f.x, f.z);
    const float c = std::cos(yaw), s = std::sin(yaw);
    // Turns the offset by the heading. A player facing +X has c = 0 and s = 1, so a goal 100 units
    // along +X becomes (0, 100), straight up.
    const Vec2 local(d.x * c - d.z * s, d.x * s + d.z * c);
    const float len = std::sqrt(local.x * local.x + local.y * local.y);
    const bool offMap = len > range;
    goalMarker->gameObject().setActive(offMap);
    if (!offMap) return;
    auto* own = getComponent<RectTransform>();
    const float radius = own ? own->sizeDelta.x * 0.5f : 100.0f;
    // len is above range here, so it isn't 0 with a range of 0 or more. A map 200 wide has radius
    // 100 and puts the marker 88 from the centre.
    goalMarker->anchoredPosition = local / len * (radius * 0.88f);
}

void RadarMap::reflect(TypeBuilder<RadarMap>& t) {
    t.name("RadarMap");
    t.field("player", &RadarMap::player);
    t.field("mapCamera", &RadarMap::mapCamera);
    t.field("goalMarker", &RadarMap::goalMarker);
    t.field("range", &RadarMap::range);
    t.op("ChangePlayer", &RadarMap::ChangePlayer);
}

} // namespace gw
