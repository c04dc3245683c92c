#include "game/vehicles/drill/DrillExcavatorSkill.h"

#include "engine/core/World.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/bulldozer/MudPileSkill.h"
#include "game/vehicles/drill/DrillExcavatorController.h"

namespace gw {

namespace {

constexpr int kHoldPointer = 45;
// At cruising pace the drill takes about this far to come down, so it starts down here.
constexpr float kLowerWithin = 30.0f;
// Within this much of a limit the boom counts as there.
constexpr float kNearLimit = 0.5f;

bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

class DrillExcavatorSkill : public MudPileSkill {
public:
    DrillExcavatorSkill() : MudPileSkill(kHoldPointer) {}
    void play(World& world, LevelContext& context) override {
        GameObject* vehicle = context.playerObject();
        if (!vehicle || !shown(context.panel(LevelPanel::machine))) return letGo(world);
        GameObject* pile = nearestPile(world, vehicle);
        float distance =
            pile ? groundDistance(vehicle->transform().position(), pile->transform().position()) : 0.0f;
        // The drill goes down on the way into a pile, and back up for a long way to the next one.
        bool wantDown = pile && distance < kLowerWithin;
        workDrill(world, context, wantDown);
        driveInto(world, context, vehicle, pile);
    }

private:
    // Holds the button that moves the drill toward where it is wanted, as a finger would, and lets
    // go once the boom is there (its pose is plain to see on the vehicle).
    void workDrill(World& world, LevelContext& context, bool wantDown) {
        DrillExcavatorController* drill = DrillExcavatorController::instance.get();
        if (!drill) return finger_.release(world);
        const char* button = nullptr;
        if (wantDown && drill->boomValue > DrillExcavatorController::boomMinLimit + kNearLimit)
            button = "DrillGroup/DrillDown";
        else if (!wantDown && drill->boomValue < DrillExcavatorController::boomMaxLimit - kNearLimit)
            button = "DrillGroup/DrillUp";
        if (!button) return finger_.release(world);
        if (Transform* t = context.panel(LevelPanel::machine)->transform().find(button))
            finger_.hold(world, t->gameObject());
    }
};

} // namespace

std::unique_ptr<VehicleSkill> makeDrillExcavatorSkill() {
    return std::make_unique<DrillExcavatorSkill>();
}

} // namespace gw
