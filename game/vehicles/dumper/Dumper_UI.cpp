/*
 * Turns two sliders into stored values and a shared push flag, keeping at most one of them
 * interactable. ActiveDumperSlider picks that one after putting both sliders, hands and captions
 * back to rest. start has to look up the hands before it makes the first pick, because the pick
 * shows and animates them. From then on update feeds the key axes into the same sliders and calls
 * the same value handlers, so keys and fingers end in the same stored state.
 */
#include "game/vehicles/dumper/Dumper_UI.h"
#include "game/vehicles/SliderKeys.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"

namespace gw {

namespace {
// The hand is found by position, so the order of the slider's children matters. A missing slider
// or a missing child 3 gives an empty reference, which ActiveDumperSlider skips.
Ref<Animator> handOf(const Ref<Slider>& slider) {
    if (!slider) return {};
    Transform* hand = slider->transform().getChild(3);
    return hand ? refTo(hand->gameObject().getComponent<Animator>()) : Ref<Animator>();
}
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

Slider* Dumper_UI::slider(int index) const {
    return index == 0 ? bodySlider.get() : (index == 1 ? backDoorSlider.get() : nullptr);
}

void Dumper_UI::awake() {
    instance = ref<Dumper_UI>();
}

void Dumper_UI::start() {
    bodyHandAnimator = handOf(bodySlider);
    doorHandAnimator = handOf(backDoorSlider);
    ActiveDumperSlider(0);
}

// The flag goes up even when the slider is missing; in that case the stored value keeps what it
// had.
void Dumper_UI::DumperBodySliderValue() {
    if (bodySlider) bodySliderVal = bodySlider->value();
    pressing = true;
}

void Dumper_UI::DumperBackDoorSliderValue() {
    if (backDoorSlider) backDoorSliderVal = backDoorSlider->value();
    pressing = true;
}

void Dumper_UI::SetPressingFalse() {
    pressing = false;
}

void Dumper_UI::ActiveDumperSlider(int activeSlider) {
    for (Slider* s : {bodySlider.get(), backDoorSlider.get()})
        if (s) {
            s->setInteractable(false);
            // Through the value-changed handler, as a drag would: the stored value returns to 0.
            s->setValue(0.0f);
        }
    for (Animator* hand : {bodyHandAnimator.get(), doorHandAnimator.get()})
        if (hand) hand->gameObject().setActive(false);
    show(sliderUpText, false);
    show(sliderDownText, false);
    // A mark left over from the earlier pick would make onDisable take it for a key push still
    // under way.
    keyHeld_ = {};
    if (activeSlider == 1) {
        if (backDoorSlider) backDoorSlider->setInteractable(true);
        if (Animator* hand = doorHandAnimator.get()) {
            hand->gameObject().setActive(true);
            hand->play("Excavator Hand Down");
        }
        show(sliderDownText, true);
    } else if (activeSlider == 0) {
        if (bodySlider) bodySlider->setInteractable(true);
        if (Animator* hand = bodyHandAnimator.get()) {
            hand->gameObject().setActive(true);
            hand->play("Excavator Hand Up");
        }
        show(sliderUpText, true);
    }
}

void Dumper_UI::update() {
    // A held key or stick pushes the usable slider to its end, as a finger would; letting go brings
    // it back to the middle and ends the push.
    const Input& input = world().input();
    // The index selects the slider, its axis name and its held mark together, so slider(), kAxes
    // and keyHeld_ must keep the same order: 0 for the body, 1 for the door.
    for (int i = 0; i < 2; ++i) {
        Slider* s = slider(i);
        if (!s) continue;
        auto held = static_cast<std::size_t>(i);
        switch (pushSliderByAxis(input, *s, kAxes[held], keyHeld_[held])) {
        case SliderKeyPush::Pushed:
            if (i == 0)
                DumperBodySliderValue();
            else
                DumperBackDoorSliderValue();
            break;
        case SliderKeyPush::Released:
            SetPressingFalse();
            break;
        case SliderKeyPush::None:
            break;
        }
    }
}

void Dumper_UI::onDisable() {
    // Lowers the shared flag only if a key was holding it up; with no key held, the flag is left
    // as it is.
    if (keyHeld_ != std::array<bool, 2>{}) SetPressingFalse();
    keyHeld_ = {};
}

void Dumper_UI::reflect(TypeBuilder<Dumper_UI>& t) {
    t.name("Dumper_UI");
    t.field("bodySlider", &Dumper_UI::bodySlider);
    t.field("backDoorSlider", &Dumper_UI::backDoorSlider);
    t.field("sliderUpText", &Dumper_UI::sliderUpText);
    t.field("sliderDownText", &Dumper_UI::sliderDownText);
    t.field("bodyHandAnimator", &Dumper_UI::bodyHandAnimator);
    t.field("doorHandAnimator", &Dumper_UI::doorHandAnimator);
    t.field("bodySliderVal", &Dumper_UI::bodySliderVal);
    t.field("backDoorSliderVal", &Dumper_UI::backDoorSliderVal);
    t.op("DumperBodySliderValue", &Dumper_UI::DumperBodySliderValue);
    t.op("DumperBackDoorSliderValue", &Dumper_UI::DumperBackDoorSliderValue);
    t.op("SetPressingFalse", &Dumper_UI::SetPressingFalse);
    t.op("ActiveDumperSlider", &Dumper_UI::ActiveDumperSlider);
}

} // namespace gw
