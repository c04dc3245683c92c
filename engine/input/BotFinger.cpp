/*
 * Turns a bot's decision to press a control into pointer events: tap queues the Down, lift queues
 * the matching Up at the same point and starts the pause that ready checks.
 */
#include "engine/input/BotFinger.h"

#include "engine/core/World.h"
#include "engine/input/AutomationTarget.h"

namespace gw {

bool BotFinger::lift(World& world) {
    if (!down_) return false;
    world.input().pushPointer({pointer_, PointerPhase::Up, *down_});
    down_.reset();
    nextAt_ = world.time().realtimeSinceStartup() + think_;
    return true;
}

bool BotFinger::ready(const World& world) const {
    return world.time().realtimeSinceStartup() >= nextAt_;
}

void BotFinger::tap(World& world, GameObject& control) {
    auto* target = world.service<AutomationTarget>();
    if (!target) return;
    auto point = target->screenPointOf(control);
    // With no point on screen nothing is pressed, so lift has nothing to release.
    if (!point) return;
    world.input().pushPointer({pointer_, PointerPhase::Down, *point});
    down_ = *point;
}

void BotFinger::reset(const World& world) {
    down_.reset();
    nextAt_ = world.time().realtimeSinceStartup() + think_;
}

} // namespace gw
