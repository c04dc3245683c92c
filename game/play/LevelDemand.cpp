/*
 * Measures what a level asks for and writes the figures to the trace once. start() takes what is
 * fixed: the step count through GameManager and the trigger boxes under its own object. update()
 * then adds up ground distance frame by frame while the countdown runs. Once the manager reports
 * the level completing, reported_ latches and later frames do nothing, whether or not tracing was
 * on.
 */
#include "game/play/LevelDemand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/play/GameManager.h"
#include "game/play/Level_Handler.h"
#include "game/play/Levels.h"
#include "game/play/TimerScript.h"
#include "game/play/VehicleKind.h"
#include "game/play/VehicleKinds.h"

namespace gw {

void LevelDemand::reflect(TypeBuilder<LevelDemand>& t) {
    t.name("LevelDemand");
    t.field("steps", &LevelDemand::steps);
    t.field("tightestZone", &LevelDemand::tightestZone);
    t.field("routeMetres", &LevelDemand::routeMetres);
}

// The kind's count wins only when above 0. Otherwise the larger of the level's two counters is
// used, with 1 as the floor: 0 piles and 3 tasks give 3. Level_Handler::awake() may still set
// RequredMudToClear, so call this after it.
int LevelDemand::stepsOf(const GameManager& gm) {
    const Levels* record = gm.currentRecord();
    if (const VehicleKind* kind = record ? VehicleKinds::find(record->playerType) : nullptr;
        kind && kind->taskSteps)
        if (int n = kind->taskSteps(gm); n > 0) return n;
    const Level_Handler* level = gm.currentLevelModel.get();
    if (!level) return 1;
    return std::max({1, level->RequredMudToClear, level->requiredNuOfTasks});
}

float LevelDemand::tightestZoneUnder(const GameObject& level) {
    float tightest = 0.0f;
    for (const BoxCollider* box : level.getComponentsInChildren<BoxCollider>(true)) {
        if (!box->isTrigger()) continue;
        const Vec3 scale = box->transform().lossyScale();
        const float side = std::min(std::abs(box->size().x * scale.x), std::abs(box->size().z * scale.z));
        // 0 stands for "none found yet", so flat boxes must be skipped. A 3 by 10 box scaled by 2
        // along x has sides 6 and 10 and counts as 6.
        if (side > 0.0f && (tightest == 0.0f || side < tightest)) tightest = side;
    }
    return tightest;
}

void LevelDemand::start() {
    if (const GameManager* gm = GameManager::Instance.get()) steps = stepsOf(*gm);
    tightestZone = tightestZoneUnder(gameObject());
}

void LevelDemand::update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || reported_) return;
    if (gm->levelCompleting()) {
        reported_ = true;
        if (world().tracing())
            world().trace({{"ev", "levelDemand"},
                           {"steps", steps},
                           {"tightestZone", std::round(static_cast<double>(tightestZone) * 10.0) / 10.0},
                           {"routeMetres", static_cast<int>(std::lround(routeMetres))}});
        return;
    }
    const TimerScript* timer = gm->timerScript.get();
    const bool counting = timer && timer->startTimer && !timer->stopTime && !timer->stopTimeOnPanel;
    if (!counting || !gm->player) {
        // Forgetting the last position keeps movement made while the countdown stands still out of
        // the route when it resumes.
        hasLast_ = false;
        return;
    }
    const Vec3 p = gm->player->transform().position();
    // A respawn moves the vehicle in one frame; that jump is not driving.
    constexpr float kJump = 8.0f;
    if (hasLast_) {
        const float step = std::hypot(p.x - last_.x, p.z - last_.z);
        if (step < kJump) routeMetres += step;
    }
    // Stored even after a rejected jump, so the next step is measured from the new place.
    last_ = p;
    hasLast_ = true;
}

} // namespace gw
