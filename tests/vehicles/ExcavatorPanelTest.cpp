// The excavator panel: one usable slider at a time, zeroed values, hints by the current zone, keys.
#include "game/vehicles/excavator/Excavator_UI.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/vehicles/excavator/ShiftExcavatorControls.h"
#include "tests/vehicles/RigFixture.h"

namespace gw::test {
namespace {

// Builds the panel by hand with four sliders, a hint hand in each and four captions, then checks
// which are usable or shown. A slider change runs through a listener into the panel's handler,
// which stores the value and raises pressing in Excavator_UI's static state. ActiveExcavatorSlider
// selects the one usable slider, zeroes the values and takes its hint from the zone's flags. The
// panel stays inactive until open, so each test calls that before anything else.
class ExcavatorPanelTest : public RigFixture {
protected:
    Excavator_UI* ui = nullptr;
    // Shares its index with hands, and the index is also the id for ActiveExcavatorSlider: 0 base,
    // 1 boom, 2 arm, 3 bucket.
    Slider* sliders[4] = {};
    GameObject* hands[4] = {};
    GameObject* captions[4] = {}; // left, right, up, down
    ShiftExcavatorControls* zone = nullptr;

    void SetUp() override {
        RigFixture::SetUp();
        GameObject& zoneObject = make("zone");
        zone = &zoneObject.addComponent<ShiftExcavatorControls>();
        // The zone is active before the panel opens, so its flags are there when the first slider
        // asks for a hint.
        zoneObject.setActive(true);

        GameObject& panel = make("excavatorUIPanel");
        ui = &panel.addComponent<Excavator_UI>();
        const char* names[] = {"baseSlider", "boomSlider", "armSlider", "bucketSlider"};
        for (int i = 0; i < 4; ++i) {
            GameObject& s = make(names[i], &panel);
            for (const char* child : {"Background", "Fill Area", "Handle Slide Area"})
                make(child, &s).setActive(true);
            GameObject& hand = make("Hand", &s);
            hand.addComponent<Animator>().setController(handController());
            hand.setActive(true);
            hands[i] = &hand;
            auto& slider = s.addComponent<Slider>();
            slider.minValue = -1.0f;
            slider.maxValue = 1.0f;
            // The listener holds a Ref and checks it on each call, so a slider event that comes
            // after the panel is gone does nothing.
            Ref<Excavator_UI> panelUi = ui->ref<Excavator_UI>();
            slider.onValueChanged.addListener([panelUi, i] {
                // Must keep the order of the slider names above, since the same index picks both;
                // a swap would store one joint's push under another.
                void (Excavator_UI::*handlers[])() = {
                    &Excavator_UI::CraneBaseSliderValue, &Excavator_UI::CraneBoomSliderValue,
                    &Excavator_UI::CraneArmSliderValue, &Excavator_UI::CraneBucketSliderValue};
                if (Excavator_UI* target = panelUi.get()) (target->*handlers[i])();
            });
            s.setActive(true);
            sliders[i] = &slider;
        }
        const char* captionNames[] = {"sliderLeftText", "sliderRightText", "sliderUpText", "sliderDownText"};
        for (int i = 0; i < 4; ++i) {
            captions[i] = &make(captionNames[i], &panel);
            captions[i]->setActive(true);
        }
        ui->baseSlider = sliders[0]->ref<Slider>();
        ui->boomSlider = sliders[1]->ref<Slider>();
        ui->armSlider = sliders[2]->ref<Slider>();
        ui->bucketSlider = sliders[3]->ref<Slider>();
        ui->sliderLeftText = captions[0]->ref();
        ui->sliderRightText = captions[1]->ref();
        ui->sliderUpText = captions[2]->ref();
        ui->sliderDownText = captions[3]->ref();
        // The flag is static, so a push left on by an earlier test would otherwise still be going
        // on here.
        Excavator_UI::pressing = false;
    }
    // The frame is needed: the hands are looked up and the first slider is opened during it.
    void open() {
        ui->gameObject().setActive(true);
        step();
    }
    int usable() const {
        int n = 0;
        for (Slider* s : sliders)
            n += s->interactable() ? 1 : 0;
        return n;
    }
    // Counts hands and captions together; a result of 2 means one of each only alongside checks
    // that the expected hand and caption are shown.
    int shownHints() const {
        int n = 0;
        for (GameObject* o : hands)
            n += o->activeSelf() ? 1 : 0;
        for (GameObject* o : captions)
            n += o->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(ExcavatorPanelTest, FirstFrameFindsTheHandsAndOpensTheFirstSlider) {
    open();
    EXPECT_EQ(ui->baseHandAnimator.get(), hands[0]->getComponent<Animator>());
    EXPECT_EQ(ui->bucketHandAnimator.get(), hands[3]->getComponent<Animator>());
    // Without a level the first control is the base.
    EXPECT_TRUE(sliders[0]->interactable());
    EXPECT_EQ(usable(), 1);
}

TEST_F(ExcavatorPanelTest, EachSliderShowsTheHintOfTheCurrentZone) {
    struct Case {
        int slider;
        // In these cases the base's hint follows isLeft, while the other three follow isUp
        // whichever way isLeft is set.
        bool isUp, isLeft;
        int caption; // index into captions
        const char* state;
    };
    const Case cases[] = {
        {0, false, true, 0, "Excavator Hand Left"}, {0, true, false, 1, "Excavator Hand Right"},
        {1, true, false, 2, "Excavator Hand Up"},   {2, false, true, 3, "Excavator Hand Down"},
        {3, true, true, 2, "Excavator Hand Up"},    {3, false, false, 3, "Excavator Hand Down"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state + std::string(" on slider ") + std::to_string(c.slider));
        // Both flags are set before the call because the hint is chosen inside it; no frame passes
        // before the checks.
        zone->isUp = c.isUp;
        zone->isLeft = c.isLeft;
        ui->ActiveExcavatorSlider(c.slider);
        EXPECT_EQ(usable(), 1);
        EXPECT_TRUE(sliders[c.slider]->interactable());
        EXPECT_TRUE(hands[c.slider]->activeSelf());
        EXPECT_EQ(hands[c.slider]->getComponent<Animator>()->currentState(), c.state);
        EXPECT_TRUE(captions[c.caption]->activeSelf());
        EXPECT_EQ(shownHints(), 2); // one hand, one caption
    }
}

TEST_F(ExcavatorPanelTest, SwitchingSlidersZeroesEveryStoredValue) {
    open();
    ui->ActiveExcavatorSlider(1);
    // setValue notifies the listener, so this one call both stores the value and starts the push.
    sliders[1]->setValue(1.0f);
    EXPECT_FLOAT_EQ(Excavator_UI::boomSliderVal, 1.0f);
    EXPECT_TRUE(Excavator_UI::pressing);
    // A value left in the shared state from an earlier level is cleared too.
    Excavator_UI::armSliderVal = -1.0f;
    // Moved without an event, so no handler runs: the slider and the stored value are both off
    // zero and the switch must reset each of them.
    sliders[2]->setValueWithoutNotify(-1.0f);
    ui->ActiveExcavatorSlider(3);
    for (float v : {Excavator_UI::baseSliderVal, Excavator_UI::boomSliderVal, Excavator_UI::armSliderVal,
                    Excavator_UI::bucketSliderVal})
        EXPECT_FLOAT_EQ(v, 0.0f);
    // The sliders themselves must return to the middle as well, or the panel would show a push
    // that is no longer stored.
    for (Slider* s : sliders)
        EXPECT_FLOAT_EQ(s->value(), 0.0f);
    EXPECT_FALSE(sliders[1]->interactable());
    EXPECT_TRUE(sliders[3]->interactable());
}

TEST_F(ExcavatorPanelTest, OutOfRangeIdsLeaveNoSliderUsableAndNoHint) {
    open();
    // Valid ids run from 0 to 3, so these are the nearest ones outside.
    for (int id : {-1, 4}) {
        SCOPED_TRACE(id);
        // Each round first selects a real slider, so there is a usable slider and a hint for the
        // bad id to take away.
        ui->ActiveExcavatorSlider(2);
        ASSERT_EQ(shownHints(), 2);
        ui->ActiveExcavatorSlider(id);
        EXPECT_EQ(usable(), 0);
        EXPECT_EQ(shownHints(), 0);
    }
}

TEST_F(ExcavatorPanelTest, ReleasingEndsThePush) {
    open();
    // The panel stores the value as given, 0.7, and does not round it to a full push.
    sliders[0]->setValue(0.7f);
    EXPECT_TRUE(Excavator_UI::pressing);
    EXPECT_FLOAT_EQ(Excavator_UI::baseSliderVal, 0.7f);
    ui->SetPressingFalse();
    EXPECT_FALSE(Excavator_UI::pressing);
}

TEST_F(ExcavatorPanelTest, KeysPushOnlyTheUsableSlider) {
    open();
    ui->ActiveExcavatorSlider(1);
    // The base's keys do nothing while the boom is the usable slider.
    world.input().setAxisSource("ExcavatorBase", "test", 1.0f);
    step();
    EXPECT_FLOAT_EQ(sliders[0]->value(), 0.0f);
    EXPECT_FALSE(Excavator_UI::pressing);
    // Released before the boom's axis is touched, so the push below can only come from the boom.
    world.input().setAxisSource("ExcavatorBase", "test", 0.0f);
    // The boom's keys push its slider to the end and hold the push.
    world.input().setAxisSource("ExcavatorBoom", "test", -1.0f);
    // Several frames pass with the axis held, which shows that the push lasts rather than ending
    // after one frame.
    step(3);
    EXPECT_FLOAT_EQ(sliders[1]->value(), -1.0f);
    EXPECT_FLOAT_EQ(Excavator_UI::boomSliderVal, -1.0f);
    EXPECT_TRUE(Excavator_UI::pressing);
    // Letting go returns the slider to the middle and ends the push.
    world.input().setAxisSource("ExcavatorBoom", "test", 0.0f);
    // One frame at axis 0 is enough for both the return to the middle and the end of the push.
    step();
    EXPECT_FLOAT_EQ(sliders[1]->value(), 0.0f);
    EXPECT_FALSE(Excavator_UI::pressing);
}

} // namespace
} // namespace gw::test
