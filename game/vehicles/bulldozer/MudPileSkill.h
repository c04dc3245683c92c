#pragma once
// What the bots of the kinds that clear mud piles share (the bulldozer, the drilling excavator):
// each drives its lowered tool through the pile still standing nearest to it, with a finger on one of
// its panel's hold buttons for the tool, and lifts both hands together.
#include "game/play/VehicleSkill.h"
#include "game/vehicles/HeldButton.h"
#include "game/vehicles/RouteDriver.h"

namespace gw {

class GameObject;

class MudPileSkill : public VehicleSkill {
public:
    void letGo(World& world) override;
    void reset(World& world) override;

protected:
    /// `pointer` is the finger's pointer id, one a kind, so two skills' fingers never mix.
    explicit MudPileSkill(int pointer) : finger_(pointer) {}

    /// The pile standing nearest to `vehicle`, or null (also without a vehicle).
    static GameObject* nearestPile(World& world, const GameObject* vehicle);
    /// Drives `vehicle` through `pile`, not at it; with no pile (or no vehicle), the driving axes go
    /// back to rest.
    void driveInto(World& world, LevelContext& context, GameObject* vehicle, const GameObject* pile);

    RouteDriver driver_;
    HeldButton finger_;
};

} // namespace gw
