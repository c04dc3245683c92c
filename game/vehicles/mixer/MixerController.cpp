#include "game/vehicles/mixer/MixerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/concrete/FillConcreteWithNozzle.h"
#include "game/vehicles/mixer/Mixer_UI.h"

namespace gw {

namespace {
Level_Handler* level() {
    LevelContext* context = LevelContext::current();
    return context ? context->levelModel() : nullptr;
}
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
std::string number(float v) {
    return NumberText::shortest(v);
}
} // namespace

void MixerController::awake() {
    if (instance && instance.get() != this) {
        world().scene().destroy(gameObject());
        return;
    }
    instance = ref<MixerController>();
    registered_ = true;
}

void MixerController::start() {
    if (!registered_) return;
    Level_Handler* l = level();
    if (l && l->needBucket) {
        show(mixerBucket, true);
    } else {
        show(mixerBucket, false);
        show(particleHideTrigger, true);
    }
    if (rotator) currentRotatorVal = rotator->transform().localEulerAngles().y;
    // The chute's starting yaw, a note for whoever sets up the asset (not a fault, so not an error).
    world().log().info(number(currentRotatorVal));
}

// The panel's data cannot name the mixer (it is built first), so the mixer answers the panel's pour
// buttons: either one starts the pour into the pit the nozzle is over. The panel is created when it is
// first shown, so the mixer takes it up then.
void MixerController::wirePourButtons() {
    Mixer_UI* ui = Mixer_UI::instance.get();
    if (!ui || wiredTo_.get() == ui) return;
    wiredTo_ = ui->ref<Mixer_UI>();
    Ref<MixerController> self = ref<MixerController>();
    for (const Ref<GameObject>& b : {ui->nozzleButton, ui->nozzleButton02}) {
        Button* button = b ? b->getComponent<Button>() : nullptr;
        if (!button) continue;
        button->onClick.addListener([self] {
            if (MixerController* m = self.get()) {
                m->StartPouringCement();
                m->FillPit();
            }
        });
    }
}

void MixerController::update() {
    if (!registered_) return;
    wirePourButtons();
    if (Mixer_UI::pressing) MoveMixer();
}

void MixerController::MoveMixer() {
    if (!rotator) return;
    Mixer_UI* ui = Mixer_UI::instance.get();
    float value = ui ? ui->rotatorSliderVal : 0.0f;
    float step = rotatorSpeed * world().time().deltaTime();
    // Only the side of the slider counts, not how far it is pushed. The limit is tested before the
    // step, so the chute may pass it by one step and then only turns back.
    if (value < 0.0f && currentRotatorVal <= rotatorMaxLimit)
        rotator->transform().rotate({0, 1, 0}, step);
    else if (value > 0.0f && currentRotatorVal >= rotatorMinLimit)
        rotator->transform().rotate({0, 1, 0}, -step);
    else
        return;
    currentRotatorVal = rotator->transform().localEulerAngles().y;
}

void MixerController::SetMixerPosition() {
    Level_Handler* l = level();
    if (!l || !l->excavatorStopPos) return;
    Transform& stop = l->excavatorStopPos->transform();
    transform().setPositionAndRotation(stop.position(), stop.rotation());
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
    }
}

void MixerController::StopMixer() {
    LevelContext* context = LevelContext::current();
    if (!context || !context->playerObject()) return;
    if (auto* body = context->playerObject()->getComponent<Rigidbody>()) body->setKinematic(true);
}

void MixerController::PlayAnimation() {
    startRoutine(Delay());
}

Routine MixerController::Delay() {
    Level_Handler* l = level();
    if (!l || !l->needBucket) co_return;
    std::string state = l->mixerAnimationName;
    bool shownOnLeft = l->isMixerLeft;
    if (mixerAnimator) {
        mixerAnimator->setEnabled(true);
        mixerAnimator->play(state);
    }
    co_await seconds(4);
    // Only the bucket let down over a pit reaches it: on the way down it hangs above every pit.
    show(bucketSensor, true);
    if (Mixer_UI* ui = Mixer_UI::instance.get()) ui->ActiveMixerSlider(shownOnLeft);
    if (mixerAnimator) mixerAnimator->setEnabled(false);
    co_await nextFrame();
}

void MixerController::StartPouringCement() {
    show(pourCementParticle, true);
    if (Mixer_UI* ui = Mixer_UI::instance.get()) show(ui->nozzleButton, false);
}

void MixerController::FillPit() {
    if (FillConcreteWithNozzle* pit = FillConcreteWithNozzle::instance.get()) pit->FillPit();
}

void MixerController::reflect(TypeBuilder<MixerController>& t) {
    t.name("MixerController");
    t.field("rotator", &MixerController::rotator);
    t.field("mixerAnimator", &MixerController::mixerAnimator);
    t.field("pourCementParticle", &MixerController::pourCementParticle);
    t.field("currentRotatorVal", &MixerController::currentRotatorVal);
    t.field("rotatorSpeed", &MixerController::rotatorSpeed);
    t.field("rotatorMinLimit", &MixerController::rotatorMinLimit);
    t.field("rotatorMaxLimit", &MixerController::rotatorMaxLimit);
    t.field("mixerBucket", &MixerController::mixerBucket);
    t.field("cementConcrete", &MixerController::cementConcrete);
    t.field("asphaltConcrete", &MixerController::asphaltConcrete);
    t.field("particleHideTrigger", &MixerController::particleHideTrigger);
    t.field("bucketSensor", &MixerController::bucketSensor);
    t.op("MoveMixer", &MixerController::MoveMixer);
    t.op("SetMixerPosition", &MixerController::SetMixerPosition);
    t.op("StopMixer", &MixerController::StopMixer);
    t.op("PlayAnimation", &MixerController::PlayAnimation);
    t.op("StartPouringCement", &MixerController::StartPouringCement);
    t.op("FillPit", &MixerController::FillPit);
}

} // namespace gw
