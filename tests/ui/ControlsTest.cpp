// Sliders, the paged scroll view, input fields, text tracing and the automation entry points.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/AutomationTarget.h"

using namespace gw;
using gw::test::UiFixture;

namespace {

class SliderFixture : public UiFixture {
protected:
    /// A slider like the excavator's: track 400 wide at x 100..500, a handle 40 wide, range -1..1.
    Slider& makeSlider(SliderDirection direction = SliderDirection::LeftToRight) {
        GameObject& o = box("baseSlider", Vec2(100, 100), Vec2(400, 40));
        if (direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom)
            o.getComponent<RectTransform>()->sizeDelta = Vec2(40, 400);
        auto& s = o.addComponent<Slider>();
        s.minValue = -1.0f;
        s.maxValue = 1.0f;
        s.direction = direction;
        GameObject& fillArea = box("Fill Area", Vec2(0), Vec2(0), &o);
        fillArea.getComponent<RectTransform>()->stretchToParent();
        GameObject& fill = box("Fill", Vec2(0), Vec2(0), &fillArea);
        fill.addComponent<UiImage>();
        GameObject& slideArea = box("Handle Slide Area", Vec2(0), Vec2(0), &o);
        slideArea.getComponent<RectTransform>()->stretchToParent();
        GameObject& handle = box("Handle", Vec2(0), Vec2(40, 40), &slideArea);
        auto& hr = *handle.getComponent<RectTransform>();
        hr.pivot = Vec2(0.5f);
        hr.anchoredPosition = Vec2(0);
        hr.sizeDelta = Vec2(40, 40);
        handle.addComponent<UiImage>();
        s.fillRect = fill.ref();
        s.handleRect = handle.ref();
        s.setValueWithoutNotify(0.0f);
        s.onValueChanged.addListener([this](const Value& v) { changes.push_back(valueToFloat(v)); });
        return s;
    }
    std::vector<float> changes;
};

} // namespace

TEST_F(SliderFixture, DragOnTheHandleRaisesValueChanged) {
    Slider& s = makeSlider();
    int downs = 0, ups = 0;
    s.onPointerDownEvent.addListener([&] { ++downs; });
    s.onPointerUpEvent.addListener([&] { ++ups; });
    auto handle = ui->screenPointOf(*s.handleRect);
    ASSERT_TRUE(handle);
    EXPECT_NEAR(handle->x, 300.0f, 1e-3f); // value 0 sits in the middle of the track

    down(5, *handle + Vec2(6, 0)); // grabbed a little right of its centre: the value does not jump
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(downs, 1);
    move(5, *handle + Vec2(106, 0)); // 100 px of a 400 px track is half of the range 2
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(s.value(), 0.5f, 1e-4f);
    EXPECT_NEAR(changes.back(), 0.5f, 1e-4f);
    move(5, *handle + Vec2(900, 0)); // beyond the end: clamped
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    move(5, *handle + Vec2(950, 0)); // still at the end: no change, no event
    EXPECT_EQ(changes.size(), 2u);
    up(5, *handle + Vec2(950, 0));
    EXPECT_EQ(ups, 1);

    // The fill and the handle follow the value.
    EXPECT_FLOAT_EQ(s.fillRect->getComponent<RectTransform>()->anchorMax.x, 1.0f);
    auto h = ui->screenPointOf(*s.handleRect);
    EXPECT_NEAR(h->x, 500.0f, 1e-3f);

    // Pressing the track (not the handle) jumps the value to the finger.
    down(6, Vec2(200, 120));
    EXPECT_NEAR(s.value(), -0.5f, 1e-4f);
    up(6, Vec2(200, 120));
}

TEST_F(SliderFixture, CodeSettingTheValueRaisesValueChangedToo) {
    Slider& s = makeSlider();
    s.setValue(0.25f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0], 0.25f);
    s.setValue(0.25f); // unchanged: nothing to hear
    EXPECT_EQ(changes.size(), 1u);
    s.setValue(7.0f); // clamped to the range
    EXPECT_FLOAT_EQ(changes.back(), 1.0f);
    s.setValueWithoutNotify(-1.0f);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(s.value(), -1.0f);
    s.wholeNumbers = true;
    s.setValue(0.6f);
    EXPECT_FLOAT_EQ(changes.back(), 1.0f);
    s.setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(s.value(), -1.0f); // a NaN never gets into the value

    // Data can wire the change to an operation, which gets the new value.
    world.types().add<Slider>();
    EventList::Entry e;
    e.target = s.gameObject().ref();
    e.type = world.types().find<Slider>();
    e.op = e.type->op("SetValue");
    ASSERT_NE(e.op, nullptr);
    GameObject& mirrorObject = box("Mirror", Vec2(0), Vec2(10));
    Slider& mirror = mirrorObject.addComponent<Slider>();
    e.target = mirrorObject.ref();
    e.dynamic = true;
    s.onValueChanged.addEntry(e);
    s.wholeNumbers = false;
    s.setValue(0.0f);
    EXPECT_FLOAT_EQ(mirror.value(), 0.0f);
    s.setValue(1.0f);
    EXPECT_FLOAT_EQ(mirror.value(), 1.0f);
}

TEST_F(SliderFixture, VerticalAndReversedSlidersMeasureAlongTheirAxis) {
    struct Case {
        SliderDirection direction;
        Vec2 press;
        float value;
    };
    // Track from (100,100), 400 long: a quarter of the way along is -0.5 or, reversed, +0.5.
    for (const Case& c : {Case{SliderDirection::LeftToRight, Vec2(200, 120), -0.5f},
                          Case{SliderDirection::RightToLeft, Vec2(200, 120), 0.5f},
                          Case{SliderDirection::BottomToTop, Vec2(120, 200), -0.5f},
                          Case{SliderDirection::TopToBottom, Vec2(120, 200), 0.5f}}) {
        SCOPED_TRACE(int(c.direction));
        Slider& s = makeSlider(c.direction);
        down(1, c.press);
        up(1, c.press);
        EXPECT_NEAR(s.value(), c.value, 1e-4f);
        s.gameObject().setActive(false);
    }
}

TEST_F(SliderFixture, NonInteractableSliderIgnoresPointers) {
    Slider& s = makeSlider();
    s.setInteractable(false);
    down(1, Vec2(200, 120));
    move(1, Vec2(450, 120));
    up(1, Vec2(450, 120));
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(ui->setSliderByDrag(s, 1.0f));
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderFixture, AutomationDragsTheHandleToAValue) {
    Slider& s = makeSlider();
    int ups = 0;
    s.onPointerUpEvent.addListener([&] { ++ups; });
    ASSERT_TRUE(ui->setSliderByDrag(s, 0.8f));
    EXPECT_NEAR(s.value(), 0.8f, 1e-4f);
    EXPECT_GT(changes.size(), 1u); // it moved there, it did not jump
    EXPECT_EQ(ups, 1);
    // Held: the finger stays down until released by name.
    ASSERT_TRUE(ui->setSliderByDrag(s, -0.4f, true));
    EXPECT_NEAR(s.value(), -0.4f, 1e-4f);
    EXPECT_TRUE(s.isPressed());
    ASSERT_TRUE(ui->release(s.gameObject()));
    EXPECT_FALSE(s.isPressed());
    EXPECT_EQ(ups, 2);
}

namespace {

class ScrollFixture : public UiFixture {
protected:
    /// A 600 x 400 viewport at (100, 100) with six pages of ten level buttons.
    ScrollView& makeList() {
        GameObject& view = box("cityLevelsScroll", Vec2(100, 100), Vec2(600, 400));
        view.addComponent<UiImage>();
        auto& sv = view.addComponent<ScrollView>();
        GameObject& content = box("Content", Vec2(0), Vec2(0), &view);
        sv.content = content.ref();
        for (int p = 0; p < 6; ++p) {
            GameObject& page = box("Page" + std::to_string(p), Vec2(0), Vec2(0), &content);
            for (int i = 0; i < 10; ++i) {
                Button& b = button("Level" + std::to_string(p * 10 + i + 1),
                                   Vec2(20 + 110 * (i % 5), 50 + 150 * (i / 5)), Vec2(100, 100), &page);
                b.onClick.addListener([this, n = p * 10 + i + 1] { selected.push_back(n); });
            }
        }
        sv.onPageChanged.addListener([this](const Value& v) { pages.push_back(valueToInt(v)); });
        frames(1);
        return sv;
    }
    std::vector<int> selected;
    std::vector<int> pages;
};

} // namespace

TEST_F(ScrollFixture, GoToPageGlidesAndClampsToThePagesThereAre) {
    ScrollView& sv = makeList();
    EXPECT_EQ(sv.pageCount(), 6);
    EXPECT_EQ(sv.page(), 0);
    sv.goToPage(3);
    EXPECT_EQ(sv.page(), 3);
    EXPECT_EQ(pages, std::vector<int>{3});
    EXPECT_LT(sv.position(), 3.0f); // it glides...
    frames(30);
    EXPECT_FLOAT_EQ(sv.position(), 3.0f); // ...and arrives within half a second
    sv.goToPage(9);
    EXPECT_EQ(sv.page(), 5);
    sv.goToPage(-1);
    EXPECT_EQ(sv.page(), 0);
    sv.setPage(2);
    EXPECT_FLOAT_EQ(sv.position(), 2.0f);
    sv.goToPage(2); // already there: no page change to report
    EXPECT_EQ(pages, (std::vector<int>{3, 5, 0, 2}));
    // Gliding runs on real time, so a frozen game still pages its lists.
    world.time().setTimeScale(0.0f);
    sv.goToPage(4);
    frames(30);
    EXPECT_FLOAT_EQ(sv.position(), 4.0f);
}

TEST_F(ScrollFixture, OnlyTheShownPageCanBeTapped) {
    ScrollView& sv = makeList();
    // Level 1 sits at (120..220, 150..250) on page 0; level 11 at the same place on page 1.
    tapAt(Vec2(170, 200));
    EXPECT_EQ(selected, std::vector<int>{1});
    sv.setPage(1);
    tapAt(Vec2(170, 200));
    EXPECT_EQ(selected, (std::vector<int>{1, 11}));
    // Page 2 lies right of the viewport: its buttons are clipped away, not tappable.
    EXPECT_EQ(ui->hitTest(Vec2(100 + 600 + 70, 200)), nullptr);
    GameObject* level21 = world.scene().find("//Level21");
    ASSERT_NE(level21, nullptr);
    UiActionResult r = ui->tap(*level21);
    EXPECT_FALSE(r);
    EXPECT_NE(r.message.find("out of view"), std::string::npos) << r.message;
    EXPECT_EQ(selected.size(), 2u);
}

TEST_F(ScrollFixture, DraggingTurnsPagesAndCancelsTheTap) {
    ScrollView& sv = makeList();
    // Press on level 1 and pull left by 40 % of the viewport: the list turns to page 1.
    down(1, Vec2(170, 200));
    move(1, Vec2(130, 200));
    move(1, Vec2(-70, 200));
    EXPECT_NEAR(sv.position(), 0.4f, 1e-4f);
    up(1, Vec2(-70, 200));
    EXPECT_TRUE(selected.empty()); // a drag is not a tap on the button it started on
    EXPECT_EQ(sv.page(), 1);
    frames(30);
    EXPECT_FLOAT_EQ(sv.position(), 1.0f);
    // Pulled and brought back over the same button: still a drag, not a tap.
    auto level11 = ui->screenPointOf(*world.scene().find("//Level11"));
    ASSERT_TRUE(level11);
    down(2, *level11);
    move(2, *level11 - Vec2(50, 0));
    move(2, *level11);
    up(2, *level11);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(sv.page(), 1);
    // A small pull springs back.
    ASSERT_TRUE(ui->drag(sv.gameObject(), Vec2(60, 0)));
    EXPECT_EQ(sv.page(), 1);
    // Pulling right goes back a page, and never before the first.
    ASSERT_TRUE(ui->drag(sv.gameObject(), Vec2(300, 0)));
    EXPECT_EQ(sv.page(), 0);
    ASSERT_TRUE(ui->drag(sv.gameObject(), Vec2(300, 0)));
    EXPECT_EQ(sv.page(), 0);
}

TEST_F(UiFixture, TextChangesAreTraced) {
    std::vector<nlohmann::json> trace;
    world.setTraceSink([&](const nlohmann::json& j) {
        if (j.value("ev", "") == "text") trace.push_back(j);
    });
    GameObject& panel = box("timeShowPanel", Vec2(0), Vec2(200, 50));
    GameObject& label = box("timeText", Vec2(0), Vec2(200, 50), &panel);
    Text& t = label.addComponent<Text>();
    t.setText("01:30");
    t.setText("01:30"); // unchanged: not a change
    t.setText("01:29");
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0]["path"], "/Canvas/timeShowPanel/timeText");
    EXPECT_EQ(trace[0]["text"], "01:30");
    EXPECT_EQ(trace[1]["text"], "01:29");
    EXPECT_TRUE(trace[1].contains("frame"));
}

TEST_F(UiFixture, InputFieldTakesTypedTextAndEndsTheEdit) {
    GameObject& o = box("playerName", Vec2(100, 100), Vec2(300, 50));
    o.addComponent<UiImage>();
    auto& field = o.addComponent<InputField>();
    GameObject& shown = box("Text", Vec2(0), Vec2(300, 50), &o);
    Text& label = shown.addComponent<Text>();
    GameObject& hint = box("Placeholder", Vec2(0), Vec2(300, 50), &o);
    hint.addComponent<Text>().setText("Enter name...");
    field.textComponent = shown.ref();
    field.placeholder = hint.ref();
    field.characterLimit = 12;
    std::vector<std::string> ended;
    field.onEndEdit.addListener([&](const Value& v) { ended.push_back(valueToString(v)); });
    frames(1);
    EXPECT_TRUE(hint.activeSelf());

    // Typing needs the focus, which a tap gives.
    ui->typeText("ignored");
    EXPECT_EQ(field.text(), "");
    tapAt(Vec2(200, 120));
    ASSERT_EQ(ui->focusedField(), &field);
    ui->typeText("Sam\n\x07");
    ui->typeText("ï");
    ui->backspace();
    ui->typeText("ira");
    EXPECT_EQ(field.text(), "Samira");
    EXPECT_EQ(label.text(), "Samira");
    EXPECT_FALSE(hint.activeSelf());
    tapAt(Vec2(900, 600)); // a tap elsewhere ends the edit
    EXPECT_EQ(ended, std::vector<std::string>{"Samira"});
    EXPECT_EQ(ui->focusedField(), nullptr);

    // The automation's text action: tap, replace, end; the limit still holds.
    ASSERT_TRUE(ui->enterText(field, "A very long player name"));
    EXPECT_EQ(field.text(), "A very long ");
    EXPECT_EQ(ended.back(), "A very long ");
    field.setInteractable(false);
    EXPECT_FALSE(ui->enterText(field, "x"));
}

// Backspaces typed quicker than the frames come each delete a character; a key's state alone (a
// script headless, a device without events) is one press in the frame it goes down.
TEST_F(UiFixture, EveryBackspacePressInAFrameDeletesACharacter) {
    GameObject& o = box("playerName", Vec2(100, 100), Vec2(300, 50));
    o.addComponent<UiImage>();
    auto& field = o.addComponent<InputField>();
    GameObject& shown = box("Text", Vec2(0), Vec2(300, 50), &o);
    shown.addComponent<Text>();
    field.textComponent = shown.ref();
    frames(1);
    tapAt(Vec2(200, 120));
    ASSERT_EQ(ui->focusedField(), &field);
    struct Case {
        int events;
        bool keyDown;
        const char* left;
    };
    for (const Case& c :
         {Case{3, true, "Dig"}, Case{0, true, "Digge"}, Case{1, false, "Digge"}, Case{0, false, "Digger"}}) {
        SCOPED_TRACE(c.events);
        field.setText("Digger");
        // Set in the frame's input phase, where the window's events and the devices arrive.
        for (bool down : {true, false}) {
            const int id = world.addHook(Phase::Input, HookOrder::Devices, [&, down] {
                for (int i = 0; down && i < c.events; ++i)
                    ui->backspacePressed();
                world.input().setKey("backspace", down && c.keyDown);
            });
            frames(1);
            world.removeHook(id);
        }
        EXPECT_EQ(field.text(), c.left);
    }
}

TEST_F(UiFixture, AutomationPressesThroughTheSameHitTesting) {
    Button& start = button("StartEngine", Vec2(500, 300), Vec2(200, 80));
    int clicks = 0, ups = 0;
    start.onClick.addListener([&] { ++clicks; });
    start.onPointerUpEvent.addListener([&] { ++ups; });

    auto p = ui->screenPointOf(start.gameObject());
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, Vec2(600, 340));
    ASSERT_TRUE(ui->tap(start.gameObject()));
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(ui->press(start.gameObject()));
    EXPECT_TRUE(start.isPressed());
    EXPECT_FALSE(ui->press(start.gameObject())); // already held
    ASSERT_TRUE(ui->release(start.gameObject()));
    EXPECT_FALSE(start.isPressed());
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(clicks, 2);                          // a press and a release where it was pressed is a tap too
    EXPECT_FALSE(ui->release(start.gameObject())); // nothing held any more

    // A panel over the button takes the tap, as it would from a finger, and the action says so.
    GameObject& cover = box("objectivePanel", Vec2(0), Vec2(1280, 720));
    cover.addComponent<UiImage>();
    UiActionResult r = ui->tap(start.gameObject());
    EXPECT_FALSE(r);
    EXPECT_NE(r.message.find("covered by /Canvas/objectivePanel"), std::string::npos) << r.message;
    EXPECT_EQ(clicks, 2);

    EXPECT_FALSE(ui->reachable(start.gameObject()));
    cover.setActive(false);
    EXPECT_TRUE(ui->reachable(start.gameObject()));
    start.gameObject().setActive(false);
    EXPECT_FALSE(ui->reachable(start.gameObject()));
    r = ui->tap(start.gameObject());
    EXPECT_FALSE(r);
    EXPECT_NE(r.message.find("hidden"), std::string::npos);
    EXPECT_FALSE(ui->screenPointOf(start.gameObject()));
    EXPECT_EQ(clicks, 2);

    GameObject& loose = world.scene().createObject("NotUi");
    r = ui->tap(loose);
    EXPECT_FALSE(r);
    EXPECT_NE(r.message.find("not on a canvas"), std::string::npos);
}

TEST_F(UiFixture, ImageFillAmountStaysInRange) {
    GameObject& o = box("spinnerImage", Vec2(0), Vec2(100, 100));
    UiImage& img = o.addComponent<UiImage>();
    EXPECT_FLOAT_EQ(img.fillAmount(), 1.0f);
    img.setFillAmount(img.fillAmount() - 1.3f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 0.0f);
    img.setFillAmount(2.0f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 1.0f);
    img.setFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(img.fillAmount(), 0.0f);
}

TEST_F(SliderFixture, ScriptsReachTheUiThroughTheAutomationService) {
    // What the script runner does: ask where a control is (window pixels), push pointer events
    // into Input, and let the frame's input phase deliver them through the hit testing.
    auto* automation = world.service<AutomationTarget>();
    ASSERT_NE(automation, nullptr);
    Button& b = button("StartEngine", Vec2(600, 600), Vec2(100, 50));
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    auto p = automation->screenPointOf(b.gameObject());
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, Vec2(650, 720 - 625)); // from the top-left of the window
    world.input().pushPointer({kMousePointer, PointerPhase::Down, *p});
    world.input().pushPointer({kMousePointer, PointerPhase::Up, *p});
    frames(1);
    EXPECT_EQ(clicks, 1);

    Slider& s = makeSlider();
    EXPECT_TRUE(automation->setSliderValue(s.gameObject(), -0.75f));
    EXPECT_NEAR(s.value(), -0.75f, 1e-4f);
    EXPECT_FALSE(automation->setSliderValue(b.gameObject(), 1.0f)); // not a slider
    s.gameObject().setActive(false);
    EXPECT_FALSE(automation->setSliderValue(s.gameObject(), 1.0f));
    EXPECT_FALSE(automation->screenPointOf(s.gameObject()));
    EXPECT_FALSE(automation->setText(b.gameObject(), "x")); // not an input field
}

// A name shown to the player (and stored) keeps no invisible characters: sixteen right-to-left
// overrides used to be stored and show as nothing.
TEST_F(UiFixture, InputFieldDropsDirectionOverridesAndZeroWidthCharacters) {
    GameObject& o = box("playerName", Vec2(100, 100), Vec2(300, 50));
    auto& field = o.addComponent<InputField>();
    frames(1);
    const std::pair<std::string, std::string> cases[] = {
        {std::string(16 * 3, '\0'), ""}, // replaced below by sixteen U+202E
        {"Ann\u200b\u200c\u200dLee", "AnnLee"},
        {"\u202aAnn\u202c \u2066Lee\u2069\u200e\u200f", "Ann Lee"},
        {"\ufeffS\u00adam\u2060", "Sam"},
        {"Zo\u00eb \u00e9\u4e2d", "Zo\u00eb \u00e9\u4e2d"}, // real letters stay
    };
    for (auto [in, out] : cases) {
        if (in[0] == '\0') {
            in.clear();
            for (int i = 0; i < 16; ++i)
                in += "\u202e";
        }
        field.setText(in);
        EXPECT_EQ(field.text(), out) << in;
    }
}

namespace gw::test {
namespace {

// The caret of a field being edited stands right after the last glyph as the text is laid out, for
// each way the text can sit in its box; it is drawn only, never a character of the text.
TEST_F(UiFixture, AFieldBeingEditedHasACaretAfterItsLastCharacter) {
    const TextAlignment alignments[] = {TextAlignment::MiddleLeft, TextAlignment::MiddleCenter,
                                        TextAlignment::MiddleRight, TextAlignment::UpperLeft};
    for (TextAlignment alignment : alignments) {
        SCOPED_TRACE(int(alignment));
        GameObject& o = box("playerName", Vec2(100, 100), Vec2(300, 50));
        o.addComponent<UiImage>();
        auto& field = o.addComponent<InputField>();
        GameObject& shown = box("Text", Vec2(0), Vec2(300, 50), &o);
        Text& label = shown.addComponent<Text>();
        label.alignment = alignment;
        field.textComponent = shown.ref();
        field.setText("Dig");
        frames(1);
        EXPECT_FALSE(ui->caretRect()) << "no caret while the field is not edited";

        ASSERT_TRUE(ui->tap(o));
        ui->typeText("ger");
        frames(1);
        EXPECT_EQ(field.text(), "Digger") << "the caret is no part of the text";
        EXPECT_EQ(label.text(), "Digger") << "nor of what the label shows";
        auto caret = ui->caretRect();
        ASSERT_TRUE(caret);

        auto labelRect = ui->screenRectOf(shown);
        ASSERT_TRUE(labelRect);
        const float ppu = ui->pixelsPerUnit(shown);
        TextLayout layout;
        layout.layout(label.text(), *ui->fonts().atlas(label.font, label.fontSize), Vec2(300, 50), alignment,
                      label.wrap);
        ASSERT_FALSE(layout.quads().empty());
        const float lastGlyph = labelRect->min.x + layout.quads().back().max.x * ppu;
        const float middle = (caret->min.x + caret->max.x) * 0.5f;
        EXPECT_NEAR(middle, lastGlyph, 3.0f * ppu);
        EXPECT_LT(caret->max.x - caret->min.x, 6.0f * ppu) << "a thin bar";
        EXPECT_GT(caret->max.y - caret->min.y, float(label.fontSize) * 0.8f * ppu) << "a line tall";
        EXPECT_GE(caret->min.y, labelRect->min.y - 0.5f);
        EXPECT_LE(caret->max.y, labelRect->max.y + 0.5f);

        ui->submit();
        EXPECT_FALSE(ui->caretRect()) << "the edit ended: the caret goes";
        world.scene().destroy(o);
        frames(1);
    }
}

} // namespace
} // namespace gw::test
