/*
 * After the frame's updates, the machine's mesh corners are projected through the task camera into
 * one screen box, and the map is switched off while that box meets the map's own. lateUpdate
 * measures and decides, machineOnScreen builds the box and covers compares the two. The map's last
 * measured rectangle is kept between frames; until there is one, the map stays shown.
 */
#include "game/world/MapClearOfMachine.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/play/GameManager.h"

namespace gw {

void MapClearOfMachine::reflect(TypeBuilder<MapClearOfMachine>& t) {
    t.name("MapClearOfMachine");
    t.field("map", &MapClearOfMachine::map);
    t.field("margin", &MapClearOfMachine::margin);
}

std::optional<Rect> MapClearOfMachine::machineOnScreen(const GameObject& machine, const Camera& camera,
                                                       Vec2 screen) {
    std::optional<Rect> box;
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    for (const MeshRenderer* part : machine.getComponentsInChildren<MeshRenderer>()) {
        const Vec3 half = part->size * 0.5f;
        const Transform& t = part->transform();
        // The three low bits of corner pick the signs of x, y and z: 5 is binary 101, which gives
        // +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                             (corner & 4) ? half.z : -half.z);
            const Vec3 s = camera.worldToScreenPoint(t.transformPoint(local), w, h);
            // A point at or behind the camera has no usable place on screen and would stretch the
            // box falsely.
            if (s.z <= 0.0f) continue;
            const Vec2 p(s.x, screen.y - s.y); // the camera counts down from the top, the UI up
            if (!box) box = Rect{p, p};
            box->min = glm::min(box->min, p);
            box->max = glm::max(box->max, p);
        }
    }
    return box;
}

// With a margin of 16 and a map starting at x = 500, a machine reaching x = 484 already meets it
// in x; one ending at 483 does not.
bool MapClearOfMachine::covers(const Rect& mapRect, const std::optional<Rect>& machine, float margin) {
    if (!machine) return false;
    return machine->max.x >= mapRect.min.x - margin && machine->min.x <= mapRect.max.x + margin &&
           machine->max.y >= mapRect.min.y - margin && machine->min.y <= mapRect.max.y + margin;
}

void MapClearOfMachine::lateUpdate() {
    if (!map) return;
    GameManager* gm = GameManager::Instance.get();
    UiSystem* ui = UiSystem::of(world());
    // The map's place is measured while it shows, and remembered for while it is hidden.
    if (map->activeInHierarchy() && ui)
        if (auto r = ui->screenRectOf(*map)) {
            shownRect_ = *r;
            haveRect_ = true;
        }
    bool hide = false;
    GameObject* task = gm ? gm->craneCamera.get() : nullptr;
    if (task && task->activeInHierarchy() && gm->player && ui && haveRect_)
        if (const Camera* camera = task->getComponentInChildren<Camera>();
            camera && camera->isActiveAndEnabled())
            hide = covers(shownRect_, machineOnScreen(*gm->player, *camera, ui->screenSize()), margin);
    // Equal values mean the map is in the wrong state, active and to be hidden or inactive and to
    // be shown, so setActive runs only on a change.
    if (map->activeSelf() == hide) map->setActive(!hide);
}

} // namespace gw
