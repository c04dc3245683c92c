#include "game/vehicles/excavator/DrillExcavatorSkill.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/input/AutomationTarget.h"
#include "game/play/GameManager.h"
#include "game/vehicles/RouteDriver.h"
#include "game/vehicles/bulldozer/RemoveMudPiles.h"
#include "game/vehicles/excavator/DrillExcavatorController.h"

namespace gw {

namespace {

constexpr int kHoldPointer = 45;
// Through the pile, not at it: aiming at its centre would circle it.
constexpr float kAimBeyond = 6.0f;
constexpr float kStraightIn = 15.0f;
// At cruising pace the drill takes about this far to come down, so it starts down here.
constexpr float kLowerWithin = 30.0f;
// Within this much of a limit the boom counts as there.
constexpr float kNearLimit = 0.5f;

bool shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

class DrillExcavatorSkill : public VehicleSkill {
public:
    void play(World& world, GameManager& gm) override {
        GameObject* vehicle = gm.player.get();
        if (!vehicle || !shown(gm.drillExcavatorUIPanel)) return letGo(world);
        GameObject* pile = nearestPile(world, vehicle->transform().position());
        float distance =
            pile ? flatDistance(vehicle->transform().position(), pile->transform().position()) : 0.0f;
        // The drill goes down on the way into a pile, and back up for a long way to the next one.
        bool wantDown = pile && distance < kLowerWithin;
        workDrill(world, gm, wantDown);
        if (!pile) return driver_.letGo(world);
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
    static float flatDistance(Vec3 a, Vec3 b) {
        Vec3 d = b - a;
        d.y = 0.0f;
        return glm::length(d);
    }

    // The piles still standing are the ones on show; the nearest goes first.
    static GameObject* nearestPile(World& world, Vec3 from) {
        GameObject* best = nullptr;
        float bestDistance = 0.0f;
        world.scene().forEachObject(
            [&](GameObject& o) {
                if (!o.getComponent<RemoveMudPiles>()) return;
                float distance = flatDistance(o.transform().position(), from);
                if (!best || distance < bestDistance) best = &o, bestDistance = distance;
            },
            false);
        return best;
    }

    // Holds the button that moves the drill toward where it is wanted, as a finger would, and lets
    // go once the boom is there (its pose is plain to see on the vehicle).
    void workDrill(World& world, GameManager& gm, bool wantDown) {
        DrillExcavatorController* drill = DrillExcavatorController::instance.get();
        if (!drill) return release(world);
        const char* button = nullptr;
        if (wantDown && drill->boomValue > DrillExcavatorController::boomMinLimit + kNearLimit)
            button = "DrillGroup/DrillDown";
        else if (!wantDown && drill->boomValue < DrillExcavatorController::boomMaxLimit - kNearLimit)
            button = "DrillGroup/DrillUp";
        if (!button) return release(world);
        if (heldButton_ == button) return;
        release(world);
        if (Transform* t = gm.drillExcavatorUIPanel->transform().find(button))
            hold(world, t->gameObject(), button);
    }

    void hold(World& world, GameObject& button, const char* name) {
        auto* target = world.service<AutomationTarget>();
        auto point = target ? target->screenPointOf(button) : std::nullopt;
        if (!point) return;
        world.input().pushPointer({kHoldPointer, PointerPhase::Down, *point});
        held_ = *point;
        heldButton_ = name;
    }
    void release(World& world) {
        if (!held_) return;
        world.input().pushPointer({kHoldPointer, PointerPhase::Up, *held_});
        held_.reset();
        heldButton_ = nullptr;
    }

    RouteDriver driver_;
    std::optional<Vec2> held_;
    const char* heldButton_ = nullptr;
};

} // namespace

std::unique_ptr<VehicleSkill> makeDrillExcavatorSkill() {
    return std::make_unique<DrillExcavatorSkill>();
}

} // namespace gw
