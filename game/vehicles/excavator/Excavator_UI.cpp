/*
 * Turns slider drags and key axes into the four joint values and the pressing flag that the rest
 * of the program reads. At the start the hands are looked up and the level's first slider is
 * chosen; later calls to ActiveExcavatorSlider move the choice on. Drags arrive through the
 * no-argument handlers and keys through update(), and both end in sliderChanged(), which stores
 * the value and raises pressing. Joint indices 0 to 3 (base, boom, arm, bucket) tie sliders,
 * stored values, axes, hands and held marks together, so their orders must agree.
 */
#include "game/vehicles/excavator/Excavator_UI.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/SliderKeys.h"
#include "game/vehicles/excavator/ShiftExcavatorControls.h"

namespace gw {

namespace {
// Points into static storage, so the result stays valid when the panel is gone. Its valid range
// must match slider(): sliderChanged() dereferences the result after checking just the slider.
float* storedValue(int index) {
    switch (index) {
    case 0:
        return &Excavator_UI::baseSliderVal;
    case 1:
        return &Excavator_UI::boomSliderVal;
    case 2:
        return &Excavator_UI::armSliderVal;
    case 3:
        return &Excavator_UI::bucketSliderVal;
    default:
        return nullptr;
    }
}

// An unset slider, one with too few children or a child without an Animator gives an empty Ref,
// which later code skips.
Ref<Animator> handOf(const Ref<Slider>& slider) {
    if (!slider) return {};
    Transform* hand = slider->transform().getChild(3);
    return hand ? refTo(hand->gameObject().getComponent<Animator>()) : Ref<Animator>();
}

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

Slider* Excavator_UI::slider(int index) const {
    switch (index) {
    case 0:
        return baseSlider.get();
    case 1:
        return boomSlider.get();
    case 2:
        return armSlider.get();
    case 3:
        return bucketSlider.get();
    default:
        return nullptr;
    }
}

// The hands must be found before the first slider is chosen, because ActiveExcavatorSlider() hides
// and plays them.
void Excavator_UI::start() {
    baseHandAnimator = handOf(baseSlider);
    boomHandAnimator = handOf(boomSlider);
    armHandAnimator = handOf(armSlider);
    bucketHandAnimator = handOf(bucketSlider);
    LevelContext* context = LevelContext::current();
    Level_Handler* level = context ? context->levelModel() : nullptr;
    // Without a level the base slider (0) becomes the usable one.
    ActiveExcavatorSlider(level ? level->startControlID : 0);
}

// Copies the slider's present value into the shared slot of the same joint and marks a push as
// going on. The flag stays up until SetPressingFalse() is called, even if the value stops
// changing.
void Excavator_UI::sliderChanged(int index) {
    if (Slider* s = slider(index)) *storedValue(index) = s->value();
    pressing = true;
}

// The handlers take no argument, so each joint has its own one to supply the index.
void Excavator_UI::CraneBaseSliderValue() {
    sliderChanged(0);
}
void Excavator_UI::CraneBoomSliderValue() {
    sliderChanged(1);
}
void Excavator_UI::CraneArmSliderValue() {
    sliderChanged(2);
}
void Excavator_UI::CraneBucketSliderValue() {
    sliderChanged(3);
}

// Ends the push but leaves the four stored values as they are.
void Excavator_UI::SetPressingFalse() {
    pressing = false;
}

// Works in two halves: first everything is locked, zeroed and hidden, then the chosen slider gets
// its hint back. Running the first half for all four means the caller need not know which slider
// was usable before.
void Excavator_UI::ActiveExcavatorSlider(int activeSlider) {
    for (int i = 0; i < 4; ++i)
        if (Slider* s = slider(i)) s->setInteractable(false);
    // Through the value-changed handlers, as a drag would: the stored values return to 0 as well.
    for (int i = 0; i < 4; ++i)
        if (Slider* s = slider(i)) s->setValue(0.0f);
    for (const Ref<Animator>* hand :
         {&baseHandAnimator, &boomHandAnimator, &armHandAnimator, &bucketHandAnimator})
        if (*hand) (*hand)->gameObject().setActive(false);
    show(sliderLeftText, false);
    show(sliderRightText, false);
    show(sliderUpText, false);
    show(sliderDownText, false);
    // Forgets key pushes begun before the switch, so none carries over to the new slider.
    keyHeld_ = {};

    const ShiftExcavatorControls* zone = ShiftExcavatorControls::instance.get();
    const Ref<Animator>* hands[] = {&baseHandAnimator, &boomHandAnimator, &armHandAnimator,
                                    &bucketHandAnimator};
    // Must come before hands[] is indexed. An index such as -1 leaves the panel with no usable
    // slider and no hint.
    if (activeSlider < 0 || activeSlider > 3) return;
    if (Slider* s = slider(activeSlider)) s->setInteractable(true);
    Animator* hand = hands[activeSlider]->get();
    if (hand) hand->gameObject().setActive(true);
    // The base turns sideways and reads isLeft; the other joints read isUp. For example, index 2
    // in a zone with isUp set plays "Excavator Hand Up" and shows sliderUpText. Without a current
    // zone the hints fall back to right and down.
    if (activeSlider == 0) {
        bool left = zone && zone->isLeft;
        if (hand) hand->play(left ? "Excavator Hand Left" : "Excavator Hand Right");
        show(left ? sliderLeftText : sliderRightText, true);
    } else {
        bool up = zone && zone->isUp;
        if (hand) hand->play(up ? "Excavator Hand Up" : "Excavator Hand Down");
        show(up ? sliderUpText : sliderDownText, true);
    }
}

void Excavator_UI::update() {
    // A held key or stick pushes the usable slider to its end, as a finger would; letting go brings
    // it back to the middle and ends the push.
    const Input& input = world().input();
    for (int i = 0; i < 4; ++i) {
        Slider* s = slider(i);
        if (!s) continue;
        auto k = static_cast<std::size_t>(i);
        // A push is stored just as a drag is, and a release ends it. None leaves pressing alone,
        // so a finger's drag is not cut short while the keys are idle.
        switch (pushSliderByAxis(input, *s, kAxes[k], keyHeld_[k])) {
        case SliderKeyPush::Pushed:
            sliderChanged(i);
            break;
        case SliderKeyPush::Released:
            SetPressingFalse();
            break;
        case SliderKeyPush::None:
            break;
        }
    }
}

// One held mark out of four is enough to end the push; the marks are then cleared so that the
// panel starts afresh when shown again.
void Excavator_UI::onDisable() {
    // A panel hidden mid-push must not leave the rig moving.
    if (keyHeld_ != std::array<bool, 4>{}) SetPressingFalse();
    keyHeld_ = {};
}

// The static slider values, pressing and keyHeld_ are not registered here; they are run-time
// state.
void Excavator_UI::reflect(TypeBuilder<Excavator_UI>& t) {
    t.name("Excavator_UI");
    t.field("baseSlider", &Excavator_UI::baseSlider);
    t.field("boomSlider", &Excavator_UI::boomSlider);
    t.field("armSlider", &Excavator_UI::armSlider);
    t.field("bucketSlider", &Excavator_UI::bucketSlider);
    t.field("sliderLeftText", &Excavator_UI::sliderLeftText);
    t.field("sliderRightText", &Excavator_UI::sliderRightText);
    t.field("sliderUpText", &Excavator_UI::sliderUpText);
    t.field("sliderDownText", &Excavator_UI::sliderDownText);
    t.field("baseHandAnimator", &Excavator_UI::baseHandAnimator);
    t.field("boomHandAnimator", &Excavator_UI::boomHandAnimator);
    t.field("armHandAnimator", &Excavator_UI::armHandAnimator);
    t.field("bucketHandAnimator", &Excavator_UI::bucketHandAnimator);
    t.op("CraneBaseSliderValue", &Excavator_UI::CraneBaseSliderValue);
    t.op("CraneBoomSliderValue", &Excavator_UI::CraneBoomSliderValue);
    t.op("CraneArmSliderValue", &Excavator_UI::CraneArmSliderValue);
    t.op("CraneBucketSliderValue", &Excavator_UI::CraneBucketSliderValue);
    t.op("SetPressingFalse", &Excavator_UI::SetPressingFalse);
    t.op("ActiveExcavatorSlider", &Excavator_UI::ActiveExcavatorSlider);
}

} // namespace gw
