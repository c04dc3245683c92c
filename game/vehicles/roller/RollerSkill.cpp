#include "game/vehicles/roller/RollerSkill.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/NearestTarget.h"
#include "game/vehicles/RouteDriver.h"
#include "game/vehicles/concrete/PressConcrete.h"

namespace gw {

namespace {

class RollerSkill : public VehicleSkill {
public:
    void play(World& world, LevelContext& context) override {
        GameObject* vehicle = context.playerObject();
        GameObject* patch = vehicle ? nextPatch(world, vehicle->transform().position()) : nullptr;
        if (!vehicle || !patch) return driver_.letGo(world);
        if (patch != target_.get()) {
            target_ = patch->ref();
            driver_.reset();
        }
        // Aim a little past the patch, so the drum rolls right over it rather than stopping short.
        Vec3 at = patch->transform().position();
        Vec3 from = vehicle->transform().position();
        Vec3 along = at - from;
        along.y = 0.0f;
        if (glm::length(along) > 0.01f) at += glm::normalize(along) * 2.0f;
        driver_.drive(world, *vehicle, context.playerController(), at);
    }
    void letGo(World& world) override { driver_.letGo(world); }
    void reset(World& world) override {
        driver_.reset();
        target_.reset();
        driver_.letGo(world);
    }

private:
    // The fresh patches are what the player sees standing proud of the road; the bot finds them by
    // their component and takes the nearest one not yet pressed.
    static GameObject* nextPatch(World& world, Vec3 from) {
        return nearestTarget(world, from, [](GameObject& o) {
            auto* press = o.getComponent<PressConcrete>();
            return press && press->thisCollider && press->thisCollider->enabled();
        });
    }

    RouteDriver driver_;
    Ref<GameObject> target_;
};

} // namespace

std::unique_ptr<VehicleSkill> makeRollerSkill() {
    return std::make_unique<RollerSkill>();
}

} // namespace gw
