/*
 * Feeds a press and its matching release into the input queue for one pointer, with at_ both
 * storing the point and marking the pointer as down.
 */
#include "game/vehicles/HeldButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/input/AutomationTarget.h"

namespace gw {

void HeldButton::hold(World& world, GameObject& button) {
    if (holding(button)) return;
    // The previous button is let go before the lookup, so nothing stays held if the new one has no
    // screen point.
    release(world);
    auto* target = world.service<AutomationTarget>();
    auto point = target ? target->screenPointOf(button) : std::nullopt;
    if (!point) return;
    world.input().pushPointer({pointer_, PointerPhase::Down, *point});
    button_ = button.ref();
    at_ = *point;
}

void HeldButton::release(World& world) {
    if (!at_) return;
    world.input().pushPointer({pointer_, PointerPhase::Up, *at_});
    at_.reset();
    button_.reset();
}

} // namespace gw
