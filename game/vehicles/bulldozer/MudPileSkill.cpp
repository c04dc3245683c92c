#include "game/vehicles/bulldozer/MudPileSkill.h"

#include "engine/core/World.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/bulldozer/RemoveMudPiles.h"

namespace gw {

namespace {
// Through the pile, not at it: aiming at its centre would circle it.
constexpr float kAimBeyond = 6.0f;
// Closer than this the vehicle heads straight for the pile.
constexpr float kStraightIn = 15.0f;
} // namespace

void MudPileSkill::letGo(World& world) {
    finger_.release(world);
    driver_.letGo(world);
}

void MudPileSkill::reset(World& world) {
    driver_.reset();
    letGo(world);
}

GameObject* MudPileSkill::nearestPile(World& world, const GameObject* vehicle) {
    return vehicle ? RemoveMudPiles::nearestStanding(world, vehicle->transform().position()) : nullptr;
}

void MudPileSkill::driveInto(World& world, LevelContext& context, GameObject* vehicle,
                             const GameObject* pile) {
    if (!vehicle || !pile) return driver_.letGo(world);
    driver_.driveThrough(world, *vehicle, context.playerController(), pile->transform().position(),
                         kAimBeyond, kStraightIn);
}

} // namespace gw
