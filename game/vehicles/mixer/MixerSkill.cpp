#include "game/vehicles/mixer/MixerSkill.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/BotFinger.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/RouteDriver.h"
#include "game/vehicles/mixer/MixerController.h"
#include "game/vehicles/mixer/Mixer_UI.h"

namespace gw {

namespace {

constexpr int kPourFinger = 44;

bool shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}
bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

class MixerSkill : public VehicleSkill {
public:
    // The mixer truck is as long as the loaded truck: its flank needs the same room round corners.
    MixerSkill() { driver_.setCornerClearance(3.5f); }
    void play(World& world, LevelContext& context) override {
        if (finger_.lift(world)) return;
        Mixer_UI* ui = Mixer_UI::instance.get();
        MixerController* mixer = MixerController::instance.get();
        if (ui && mixer && shown(context.panel(LevelPanel::machine))) {
            driver_.letGo(world);
            work(world, *ui, *mixer);
            return;
        }
        chute(world, 0.0f);
        GameObject* vehicle = context.playerObject();
        GameObject* stop = workPlace(world);
        if (!vehicle || !stop) return driver_.letGo(world);
        driver_.drive(world, *vehicle, context.playerController(), stop->transform().position());
    }
    void letGo(World& world) override {
        driver_.letGo(world);
        chute(world, 0.0f);
    }
    void reset(World& world) override {
        driver_.reset();
        finger_.reset(world);
        side_ = 0.0f;
        letGo(world);
    }

private:
    void work(World& world, Mixer_UI& ui, MixerController& mixer) {
        // While concrete runs from the nozzle the chute is left where it is.
        if (shown(mixer.pourCementParticle) && shown(mixer.mixerBucket)) return chute(world, 0.0f);
        if (!ui.rotatorSlider || !ui.rotatorSlider->gameObject().activeInHierarchy())
            return chute(world, 0.0f);
        for (const Ref<GameObject>& b : {ui.nozzleButton, ui.nozzleButton02}) {
            if (!shown(b)) continue;
            // Over a pit: stop the chute and press pour.
            chute(world, 0.0f);
            if (finger_.ready(world)) finger_.tap(world, *b);
            return;
        }
        // The hint hand says which way to swing: left is the slider's negative side.
        float hinted = side_;
        if (Animator* hand = ui.rotatorHandAnimator.get()) {
            if (hand->isInState("Excavator Hand Left")) hinted = -1.0f;
            if (hand->isInState("Excavator Hand Right")) hinted = 1.0f;
        }
        if (hinted != hintSeen_) {
            hintSeen_ = hinted;
            side_ = hinted;
        }
        if (side_ == 0.0f) side_ = -1.0f;
        // At a stop the chute has gone as far as it goes: sweep back the other way (the pits of a
        // sweep lie along the whole swing).
        float yaw = mixer.currentRotatorVal;
        if (side_ < 0.0f && yaw > mixer.rotatorMaxLimit) side_ = 1.0f;
        if (side_ > 0.0f && yaw < mixer.rotatorMinLimit) side_ = -1.0f;
        chute(world, side_);
    }

    static void chute(World& world, float v) { world.input().setAxisSource("MixerChute", "bot", v); }

    // The work place is the zone that stops the truck; the player sees it as the marked bay.
    static GameObject* workPlace(World& world) {
        GameObject* found = nullptr;
        world.scene().forEachObject(
            [&](GameObject& o) {
                if (found || !o.compareTag("Stop")) return;
                auto* trigger = o.getComponent<Collider>();
                if (trigger && trigger->enabled() && trigger->isTrigger()) found = &o;
            },
            false);
        return found;
    }

    RouteDriver driver_;
    BotFinger finger_{kPourFinger, 0.5};
    float side_ = 0.0f;
    float hintSeen_ = 0.0f;
};

} // namespace

std::unique_ptr<VehicleSkill> makeMixerSkill() {
    return std::make_unique<MixerSkill>();
}

} // namespace gw
