#include "game/vehicles/truck/TruckSkill.h"

#include "engine/core/World.h"
#include "game/play/FinishLevel.h"
#include "game/play/GameManager.h"
#include "game/vehicles/RouteDriver.h"

namespace gw {

namespace {

class TruckSkill : public VehicleSkill {
public:
    void play(World& world, GameManager& gm) override {
        GameObject* vehicle = gm.player.get();
        GameObject* goal = finishZone(world);
        if (!vehicle || !goal) return letGo(world);
        driver_.drive(world, *vehicle, gm.playerVehicle.get(), goal->transform().position());
    }
    void letGo(World& world) override { driver_.letGo(world); }
    void reset(World& world) override {
        driver_.reset();
        driver_.letGo(world);
    }

private:
    // This reads the game's internals, not the screen: the finish zone is found by its component.
    // The route line shown to the player is meant to replace it once the city has one.
    static GameObject* finishZone(World& world) {
        GameObject* found = nullptr;
        world.scene().forEachObject(
            [&](GameObject& o) {
                if (!found && o.getComponent<FinishLevel>()) found = &o;
            },
            false);
        return found;
    }

    RouteDriver driver_;
};

} // namespace

std::unique_ptr<VehicleSkill> makeTruckSkill() {
    return std::make_unique<TruckSkill>();
}

} // namespace gw
