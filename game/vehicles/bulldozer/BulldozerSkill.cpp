#include "game/vehicles/bulldozer/BulldozerSkill.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/input/AutomationTarget.h"
#include "game/play/GameManager.h"
#include "game/vehicles/RouteDriver.h"
#include "game/vehicles/bulldozer/RemoveMudPiles.h"

namespace gw {

namespace {

constexpr int kHoldPointer = 44;
constexpr float kAimBeyond = 6.0f;
// Closer than this the bulldozer heads straight for the pile.
constexpr float kStraightIn = 15.0f;

bool shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

class BulldozerSkill : public VehicleSkill {
public:
    void play(World& world, GameManager& gm) override {
        if (shown(gm.bulldozerUIPanel)) {
            driver_.letGo(world);
            if (Transform* down = gm.bulldozerUIPanel->transform().find("BladeGroup/ArmDown"))
                hold(world, down->gameObject());
            return;
        }
        release(world);
        GameObject* vehicle = gm.player.get();
        GameObject* pile = vehicle ? nearestPile(world, vehicle->transform().position()) : nullptr;
        if (!pile) return driver_.letGo(world);
        // Through the pile, not at it: aiming at its centre would circle it.
        driver_.driveThrough(world, *vehicle, gm.playerVehicle.get(), pile->transform().position(),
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
    // The piles on show: every one still standing is in view, so the nearest goes first.
    static GameObject* nearestPile(World& world, Vec3 from) {
        GameObject* best = nullptr;
        float bestDistance = 0.0f;
        world.scene().forEachObject(
            [&](GameObject& o) {
                if (!o.getComponent<RemoveMudPiles>()) return;
                Vec3 d = o.transform().position() - from;
                d.y = 0.0f;
                float distance = glm::length(d);
                if (!best || distance < bestDistance) best = &o, bestDistance = distance;
            },
            false);
        return best;
    }

    void hold(World& world, GameObject& button) {
        if (held_) return;
        auto* target = world.service<AutomationTarget>();
        auto point = target ? target->screenPointOf(button) : std::nullopt;
        if (!point) return;
        world.input().pushPointer({kHoldPointer, PointerPhase::Down, *point});
        held_ = *point;
    }
    void release(World& world) {
        if (!held_) return;
        world.input().pushPointer({kHoldPointer, PointerPhase::Up, *held_});
        held_.reset();
    }

    RouteDriver driver_;
    std::optional<Vec2> held_;
};

} // namespace

std::unique_ptr<VehicleSkill> makeBulldozerSkill() {
    return std::make_unique<BulldozerSkill>();
}

} // namespace gw
