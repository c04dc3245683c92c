/*
 * Chooses between two stages afresh on each play call, by whether the machine panel is showing:
 * hold its ArmDown button with the driving axes let go, or lift the finger and drive at the
 * nearest pile.
 */
#include "game/vehicles/bulldozer/BulldozerSkill.h"

#include "engine/core/World.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/bulldozer/MudPileSkill.h"

namespace gw {

namespace {

constexpr int kHoldPointer = 44;

bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

class BulldozerSkill : public MudPileSkill {
public:
    BulldozerSkill() : MudPileSkill(kHoldPointer) {}
    void play(World& world, LevelContext& context) override {
        if (shown(context.panel(LevelPanel::machine))) {
            driver_.letGo(world);
            if (Transform* down = context.panel(LevelPanel::machine)->transform().find("BladeGroup/ArmDown"))
                finger_.hold(world, down->gameObject());
            return;
        }
        // The panel can disappear while the finger is still down, so it is lifted before driving.
        finger_.release(world);
        GameObject* vehicle = context.playerObject();
        driveInto(world, context, vehicle, nearestPile(world, vehicle));
    }
};

} // namespace

std::unique_ptr<VehicleSkill> makeBulldozerSkill() {
    return std::make_unique<BulldozerSkill>();
}

} // namespace gw
