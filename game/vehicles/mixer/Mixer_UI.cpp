#include "game/vehicles/mixer/Mixer_UI.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace gw {

namespace {
constexpr float kStickDeadZone = 0.05f;

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
bool shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}
} // namespace

void Mixer_UI::awake() {
    instance = ref<Mixer_UI>();
}

void Mixer_UI::start() {
    if (!rotatorSlider) return;
    if (Transform* hand = rotatorSlider->transform().getChild(3))
        rotatorHandAnimator = refTo(hand->gameObject().getComponent<Animator>());
}

void Mixer_UI::MixerRotatorSliderValue() {
    if (rotatorSlider) rotatorSliderVal = rotatorSlider->value();
    pressing = true;
}

// The slider springs back to its middle when let go, silently, so the release does not count as a
// new change that would hold it again.
void Mixer_UI::SetPressingFalse() {
    pressing = false;
    if (rotatorSlider) rotatorSlider->setValueWithoutNotify(0.0f);
}

// The hint of the side offered before goes, so the two texts never point both ways at once.
void Mixer_UI::ActiveMixerSlider(bool temp) {
    if (rotatorSlider) rotatorSlider->gameObject().setActive(true);
    show(temp ? sliderRightText : sliderLeftText, false);
    if (temp) {
        show(sliderLeftText, true);
        if (rotatorHandAnimator) rotatorHandAnimator->play("Excavator Hand Left");
    } else {
        if (rotatorHandAnimator) rotatorHandAnimator->play("Excavator Hand Right");
        show(sliderRightText, true);
    }
}

void Mixer_UI::update() {
    readKeys();
}

// Keys and a stick hold the slider where a finger would: fully over for a key, as far as the stick
// is pushed; letting go is the finger's release.
void Mixer_UI::readKeys() {
    Input& input = world().input();
    if (rotatorSlider && rotatorSlider->gameObject().activeInHierarchy()) {
        float chute = input.axis("MixerChute");
        if (std::fabs(chute) > kStickDeadZone) {
            rotatorSlider->setValue(chute);
            keysHeld_ = true;
        } else if (keysHeld_) {
            keysHeld_ = false;
            SetPressingFalse();
        }
    }
    if (input.getButtonDown("MixerPour")) {
        for (const Ref<GameObject>& b : {nozzleButton, nozzleButton02}) {
            if (!shown(b)) continue;
            if (auto* button = b->getComponent<Button>()) button->click();
            break;
        }
    }
}

void Mixer_UI::reflect(TypeBuilder<Mixer_UI>& t) {
    t.name("Mixer_UI");
    t.field("rotatorSlider", &Mixer_UI::rotatorSlider);
    t.field("nozzleButton", &Mixer_UI::nozzleButton);
    t.field("nozzleButton02", &Mixer_UI::nozzleButton02);
    t.field("sliderLeftText", &Mixer_UI::sliderLeftText);
    t.field("sliderRightText", &Mixer_UI::sliderRightText);
    t.field("rotatorHandAnimator", &Mixer_UI::rotatorHandAnimator);
    t.field("rotatorSliderVal", &Mixer_UI::rotatorSliderVal);
    t.op("MixerRotatorSliderValue", &Mixer_UI::MixerRotatorSliderValue);
    t.op("SetPressingFalse", &Mixer_UI::SetPressingFalse);
    t.op("ActiveMixerSlider", &Mixer_UI::ActiveMixerSlider);
}

} // namespace gw
