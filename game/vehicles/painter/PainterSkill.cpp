#include "game/vehicles/painter/PainterSkill.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/NearestTarget.h"
#include "game/vehicles/RouteDriver.h"
#include "game/vehicles/painter/RoadPainter.h"

namespace gw {

namespace {

// Aim a little past the segment so the nozzle runs along the line, and head straight for it in the
// last metres.
constexpr float kAimBeyond = 5.0f;
constexpr float kStraightIn = 15.0f;

class PainterSkill : public VehicleSkill {
public:
    void play(World& world, LevelContext& context) override {
        GameObject* vehicle = context.playerObject();
        GameObject* segment = vehicle ? nextSegment(world, vehicle->transform().position()) : nullptr;
        if (!segment) return driver_.letGo(world);
        driver_.driveThrough(world, *vehicle, context.playerController(), segment->transform().position(),
                             kAimBeyond, kStraightIn);
    }
    void letGo(World& world) override { driver_.letGo(world); }
    void reset(World& world) override {
        driver_.reset();
        driver_.letGo(world);
    }

private:
    // The faint segments are the ones left: painted ones take no more paint.
    static GameObject* nextSegment(World& world, Vec3 from) {
        return nearestTarget(world, from, [](GameObject& o) {
            auto* mark = o.getComponent<RoadPainter>();
            return mark && (!mark->thisCollider || mark->thisCollider->enabled());
        });
    }

    RouteDriver driver_;
};

} // namespace

std::unique_ptr<VehicleSkill> makePainterSkill() {
    return std::make_unique<PainterSkill>();
}

} // namespace gw
