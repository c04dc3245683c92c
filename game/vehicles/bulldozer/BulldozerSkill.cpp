#include "game/vehicles/bulldozer/BulldozerSkill.h"

#include "engine/core/World.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/HeldButton.h"
#include "game/vehicles/RouteDriver.h"
#include "game/vehicles/bulldozer/RemoveMudPiles.h"

namespace gw {

namespace {

constexpr int kHoldPointer = 44;
constexpr float kAimBeyond = 6.0f;
// Closer than this the bulldozer heads straight for the pile.
constexpr float kStraightIn = 15.0f;

bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

class BulldozerSkill : public VehicleSkill {
public:
    void play(World& world, LevelContext& context) override {
        if (shown(context.panel(LevelPanel::machine))) {
            driver_.letGo(world);
            if (Transform* down = context.panel(LevelPanel::machine)->transform().find("BladeGroup/ArmDown"))
                finger_.hold(world, down->gameObject());
            return;
        }
        release(world);
        GameObject* vehicle = context.playerObject();
        GameObject* pile =
            vehicle ? RemoveMudPiles::nearestStanding(world, vehicle->transform().position()) : nullptr;
        if (!pile) return driver_.letGo(world);
        // Through the pile, not at it: aiming at its centre would circle it.
        driver_.driveThrough(world, *vehicle, context.playerController(), pile->transform().position(),
                             kAimBeyond, kStraightIn);
    }
    void letGo(World& world) override {
        release(world);
        driver_.letGo(world);
    }
    void reset(World& world) override {
        driver_.reset();
        letGo(world);
    }

private:
    void release(World& world) { finger_.release(world); }

    RouteDriver driver_;
    HeldButton finger_{kHoldPointer};
};

} // namespace

std::unique_ptr<VehicleSkill> makeBulldozerSkill() {
    return std::make_unique<BulldozerSkill>();
}

} // namespace gw
