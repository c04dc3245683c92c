#include "game/vehicles/truck/TruckSkill.h"

#include <optional>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "game/play/GameManager.h"
#include "game/vehicles/RouteDriver.h"
#include "game/world/GpsHandler.h"

namespace gw {

namespace {

class TruckSkill : public VehicleSkill {
public:
    void play(World& world, GameManager& gm) override {
        GameObject* vehicle = gm.player.get();
        std::optional<Vec3> goal = routeEnd();
        if (!vehicle || !goal) return letGo(world);
        driver_.drive(world, *vehicle, gm.playerVehicle.get(), *goal);
    }
    void letGo(World& world) override { driver_.letGo(world); }
    void reset(World& world) override {
        driver_.reset();
        driver_.letGo(world);
    }

private:
    // Where the route line on the screen ends: the bot drives where the player is shown to go.
    static std::optional<Vec3> routeEnd() {
        const GpsHandler* gps = GpsHandler::instance.get();
        const LineRenderer* line = gps ? gps->lineRenderer.get() : nullptr;
        if (!line || !line->gameObject().activeInHierarchy() || line->positions.empty()) return std::nullopt;
        return line->positions.back();
    }

    RouteDriver driver_;
};

} // namespace

std::unique_ptr<VehicleSkill> makeTruckSkill() {
    return std::make_unique<TruckSkill>();
}

} // namespace gw
