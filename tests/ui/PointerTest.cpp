// Hit testing and the pointer events of buttons, hold controls and drag areas, headless.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/input/AutomationTarget.h"
#include "engine/ui/RectLayout.h"

using namespace gw;
using gw::test::UiFixture;

namespace {

struct Counter {
    int clicks = 0;
    void attach(Button& b) {
        b.onClick.addListener([this] { ++clicks; });
    }
};

} // namespace

TEST_F(UiFixture, HitTestFindsTheTopMostControl) {
    Button& a = button("A", Vec2(100, 100), Vec2(200, 100));
    Button& b = button("B", Vec2(250, 120), Vec2(200, 100)); // later sibling, overlaps A's right end
    GameObject& label = box("Label", Vec2(0, 0), Vec2(200, 100), &a.gameObject());
    label.addComponent<Text>().setText("A");

    EXPECT_EQ(ui->hitTest(Vec2(120, 150)), &a.gameObject()); // a label lets the pointer through
    EXPECT_EQ(ui->hitTest(Vec2(280, 150)), &b.gameObject()); // the overlap belongs to the later one
    EXPECT_EQ(ui->hitTest(Vec2(420, 200)), &b.gameObject());
    EXPECT_EQ(ui->hitTest(Vec2(50, 50)), nullptr);
    EXPECT_EQ(ui->hitTest(Vec2(100, 100)), &a.gameObject()); // edges belong to the control

    // Moving A after B in the hierarchy puts it on top.
    a.transform().setSiblingIndex(1);
    EXPECT_EQ(ui->hitTest(Vec2(280, 150)), &a.gameObject());

    // A panel background laid over both swallows the pointer, so neither button is clicked.
    Counter ca, cb;
    ca.attach(a);
    cb.attach(b);
    GameObject& panel = box("Panel", Vec2(0, 0), Vec2(1280, 720));
    panel.addComponent<UiImage>();
    tapAt(Vec2(280, 150));
    EXPECT_EQ(ca.clicks + cb.clicks, 0);
    panel.getComponent<UiImage>()->raycastTarget = false; // decoration only
    tapAt(Vec2(280, 150));
    EXPECT_EQ(ca.clicks, 1);
    EXPECT_EQ(cb.clicks, 0);
}

TEST_F(UiFixture, CanvasSortOrderPutsACanvasOnTop) {
    GameObject& overlayObject = world.scene().createObject("Overlay");
    Canvas& overlay = overlayObject.addComponent<Canvas>();
    GameObject& cover = world.scene().createObject("Cover", &overlayObject.transform());
    cover.addComponent<RectTransform>().stretchToParent();
    cover.addComponent<UiImage>();
    Button& under = button("Under", Vec2(0, 0), Vec2(100, 100));
    // The overlay canvas was enabled later: it is on top at equal sort order...
    EXPECT_EQ(ui->hitTest(Vec2(50, 50)), &cover);
    // ...and below once the first canvas sorts higher.
    canvas->sortOrder = 5;
    EXPECT_EQ(ui->hitTest(Vec2(50, 50)), &under.gameObject());
    overlay.sortOrder = 6;
    EXPECT_EQ(ui->hitTest(Vec2(50, 50)), &cover);
}

TEST_F(UiFixture, ScaledAndTurnedControlsAreHitWhereTheyAreSeen) {
    Button& b = button("Grow", Vec2(600, 300), Vec2(100, 100));
    auto& r = *b.getComponent<RectTransform>();
    r.pivot = Vec2(0.5f);
    r.anchoredPosition = Vec2(650, 350); // same place, pivot in the middle
    EXPECT_EQ(ui->hitTest(Vec2(590, 350)), nullptr);
    b.transform().setLocalScale(Vec3(1.5f, 1.5f, 1.0f));
    EXPECT_EQ(ui->hitTest(Vec2(590, 350)), &b.gameObject());
    b.transform().setLocalScale(Vec3(1.0f));
    b.transform().setLocalEulerAngles(Vec3(0, 0, 45));
    EXPECT_EQ(ui->hitTest(Vec2(650 + 68, 350)), &b.gameObject()); // the corner turned to the right
    EXPECT_EQ(ui->hitTest(Vec2(650 + 45, 350 + 45)), nullptr);    // where the corner was
    b.transform().setLocalScale(Vec3(0.0f));
    EXPECT_EQ(ui->hitTest(Vec2(650, 350)), nullptr); // collapsed to nothing
}

TEST_F(UiFixture, CanvasScalesFromTheReferenceResolution) {
    Button& b = button("B", Vec2(100, 100), Vec2(200, 100));
    ui->setScreenSize(Vec2(2560, 1440));
    auto r = ui->screenRectOf(b.gameObject());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->min, Vec2(200, 200));
    EXPECT_EQ(r->max, Vec2(600, 400));
    // A stretched child follows the canvas edge whatever the screen's shape.
    GameObject& bar = box("Bar", Vec2(0), Vec2(0, 50));
    auto& br = *bar.getComponent<RectTransform>();
    br.anchorMax = Vec2(1, 0);
    ui->setScreenSize(Vec2(1000, 1000));
    const float s = RectLayout::canvasScale(Vec2(1000, 1000), Vec2(1280, 720), 0.5f);
    auto barRect = ui->screenRectOf(bar);
    ASSERT_TRUE(barRect);
    EXPECT_NEAR(barRect->max.x, 1000.0f, 1e-3f);
    EXPECT_NEAR(barRect->max.y, 50.0f * s, 1e-3f);
}

// What a hidden panel's texts are rasterised at before it opens must be what it draws them at.
TEST_F(UiFixture, AHiddenObjectsPixelsPerUnitIsWhatTheLayoutGivesItOnceShown) {
    ui->setScreenSize(Vec2(2560, 1440)); // canvas scale 2
    GameObject& panel = box("Panel", Vec2(100, 100), Vec2(400, 300));
    panel.transform().setLocalScale(Vec3(1.5f, 1.5f, 1.0f));
    panel.transform().setLocalEulerAngles(Vec3(0, 0, 30));
    // A grouping node without a rectangle: the layout ignores its scale.
    GameObject& group = world.scene().createObject("Group", &panel.transform());
    group.transform().setLocalScale(Vec3(3.0f));
    GameObject& label = box("Label", Vec2(10, 10), Vec2(100, 40), &group);
    label.transform().setLocalScale(Vec3(1.2f, 0.8f, 1.0f));
    panel.setActive(false);
    const float hidden = ui->pixelsPerUnit(label);
    EXPECT_NEAR(hidden, 2.0f * 1.5f * std::sqrt(1.2f * 0.8f), 1e-4f);
    panel.setActive(true);
    auto shown = ui->elementOf(label);
    ASSERT_TRUE(shown);
    EXPECT_NEAR(hidden, std::sqrt(std::abs(shown->toScreen.determinant())), 1e-4f);
    GameObject& loose = world.scene().createObject("NoCanvas");
    EXPECT_EQ(ui->pixelsPerUnit(loose), 0.0f);
}

TEST_F(UiFixture, ClickNeedsPressAndReleaseOnTheSameButton) {
    Button& a = button("A", Vec2(0, 0), Vec2(100, 100));
    Button& b = button("B", Vec2(200, 0), Vec2(100, 100));
    Counter ca, cb;
    ca.attach(a);
    cb.attach(b);
    int downs = 0, ups = 0;
    a.onPointerDownEvent.addListener([&] { ++downs; });
    a.onPointerUpEvent.addListener([&] { ++ups; });

    tapAt(Vec2(50, 50));
    EXPECT_EQ(ca.clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // Pressed on A, released over B: A hears its release but nobody is clicked.
    down(kMousePointer, Vec2(50, 50));
    EXPECT_TRUE(a.isPressed());
    up(kMousePointer, Vec2(250, 50));
    EXPECT_FALSE(a.isPressed());
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(ca.clicks, 1);
    EXPECT_EQ(cb.clicks, 0);
}

TEST_F(UiFixture, HiddenOrDisabledControlsReceiveNothing) {
    Button& under = button("Under", Vec2(0, 0), Vec2(300, 300));
    Button& top = button("Top", Vec2(50, 50), Vec2(100, 100));
    Counter cu, ct;
    cu.attach(under);
    ct.attach(top);
    int topDowns = 0;
    top.onPointerDownEvent.addListener([&] { ++topDowns; });

    struct Case {
        const char* what;
        std::function<void()> apply, undo;
        bool underGetsIt; // a hidden control is not there at all; a disabled one still covers
    };
    const std::vector<Case> cases{
        {"hidden", [&] { top.gameObject().setActive(false); }, [&] { top.gameObject().setActive(true); },
         true},
        {"parent hidden",
         [&] {
             top.transform().setParent(&under.transform(), false);
             under.gameObject().setActive(false);
         },
         [&] {
             under.gameObject().setActive(true);
             top.transform().setParent(&canvasObject->transform(), false);
         },
         false},
        {"not interactable", [&] { top.setInteractable(false); }, [&] { top.setInteractable(true); }, false},
        {"component disabled", [&] { top.setEnabled(false); }, [&] { top.setEnabled(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cu.clicks = ct.clicks = topDowns = 0;
        c.apply();
        tapAt(Vec2(100, 100));
        EXPECT_EQ(ct.clicks, 0);
        EXPECT_EQ(topDowns, 0);
        EXPECT_EQ(cu.clicks, c.underGetsIt ? 1 : 0);
        c.undo();
        tapAt(Vec2(100, 100));
        EXPECT_EQ(ct.clicks, 1);
    }
    // The "component disabled" case: a disabled Button still has its image, which covers.
}

TEST_F(UiFixture, TwoPointersHoldTwoControlsAndReleaseOneAtATime) {
    GameObject& left = box("RotateLeft", Vec2(0, 0), Vec2(100, 100));
    left.addComponent<UiImage>();
    auto& leftHold = left.addComponent<PointerEvents>();
    Button& right = button("RotateRight", Vec2(200, 0), Vec2(100, 100));
    std::vector<std::string> log;
    leftHold.onPointerDownEvent.addListener([&] { log.push_back("left down"); });
    leftHold.onPointerUpEvent.addListener([&] { log.push_back("left up"); });
    right.onPointerDownEvent.addListener([&] { log.push_back("right down"); });
    right.onPointerUpEvent.addListener([&] { log.push_back("right up"); });

    const int finger1 = 11, finger2 = 12;
    down(finger1, Vec2(50, 50));
    down(finger2, Vec2(250, 50));
    EXPECT_TRUE(leftHold.isHeld());
    EXPECT_TRUE(right.isPressed());
    up(finger1, Vec2(50, 50));
    EXPECT_FALSE(leftHold.isHeld());
    EXPECT_TRUE(right.isPressed()); // the other finger still holds its button
    move(finger2, Vec2(255, 52));   // it wobbles; still held
    EXPECT_TRUE(right.isPressed());
    up(finger2, Vec2(255, 52));
    EXPECT_FALSE(right.isPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"left down", "right down", "left up", "right up"}));

    // Two fingers on the same hold control: it stays held until both have lifted.
    down(finger1, Vec2(20, 20));
    down(finger2, Vec2(80, 80));
    EXPECT_EQ(leftHold.heldCount(), 2);
    up(finger2, Vec2(80, 80));
    EXPECT_TRUE(leftHold.isHeld());
    up(finger1, Vec2(20, 20));
    EXPECT_FALSE(leftHold.isHeld());
}

TEST_F(UiFixture, ReleaseReachesAControlThatStoppedBeingInteractable) {
    Button& b = button("Hold", Vec2(0, 0), Vec2(100, 100));
    int ups = 0;
    b.onPointerUpEvent.addListener([&] { ++ups; });
    down(1, Vec2(50, 50));
    b.setInteractable(false);
    up(1, Vec2(50, 50));
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(b.isPressed());
}

TEST_F(UiFixture, DragAreaReportsBeginDeltasAndEnd) {
    GameObject& area = box("DragArea", Vec2(0, 0), Vec2(1280, 720));
    auto& drag = area.addComponent<DragArea>(); // no image: the area itself catches pointers
    int begins = 0, ends = 0;
    Vec2 sum(0.0f);
    std::vector<Vec2> deltas;
    drag.addBeginDragListener([&](const PointerEventData&) { ++begins; });
    drag.addDragListener([&](const PointerEventData& e) {
        sum += e.delta;
        deltas.push_back(e.delta);
    });
    drag.addEndDragListener([&](const PointerEventData&) { ++ends; });

    down(3, Vec2(600, 300));
    move(3, Vec2(603, 301)); // under the threshold: still a tap
    EXPECT_EQ(begins, 0);
    move(3, Vec2(620, 300));
    EXPECT_EQ(begins, 1);
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_EQ(deltas[0], Vec2(20, 0)); // the first delta carries the movement since the press
    move(3, Vec2(700, 340));           // right and up
    EXPECT_EQ(deltas.back(), Vec2(80, 40));
    move(3, Vec2(700, 340)); // no movement, no event
    EXPECT_EQ(deltas.size(), 2u);
    up(3, Vec2(650, 250));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(sum, Vec2(100, 40)); // the release's own position adds nothing

    // The automation's drag adds up to exactly what it was asked for.
    sum = Vec2(0.0f);
    ASSERT_TRUE(ui->drag(area, Vec2(100, -35)));
    EXPECT_NEAR(sum.x, 100.0f, 1e-3f);
    EXPECT_NEAR(sum.y, -35.0f, 1e-3f);
    EXPECT_EQ(begins, 2);
    EXPECT_EQ(ends, 2);
}

TEST_F(UiFixture, ButtonsAboveADragAreaStillTakeTheirPresses) {
    GameObject& area = box("DragArea", Vec2(0, 0), Vec2(1280, 720));
    auto& drag = area.addComponent<DragArea>();
    Button& hold = button("RopeUp", Vec2(100, 100), Vec2(100, 100));
    int drags = 0;
    drag.addDragListener([&](const PointerEventData&) { ++drags; });
    // Finger 1 holds the button, finger 2 orbits the camera: both at once.
    down(1, Vec2(150, 150));
    down(2, Vec2(800, 400));
    move(2, Vec2(900, 400));
    move(1, Vec2(170, 150)); // the button is not a drag target: moving on it does not drag the area
    EXPECT_TRUE(hold.isPressed());
    EXPECT_EQ(drags, 1);
    up(2, Vec2(900, 400));
    EXPECT_TRUE(hold.isPressed());
    up(1, Vec2(170, 150));
    EXPECT_FALSE(hold.isPressed());
}

TEST_F(UiFixture, WindowPointerEventsReachTheUiThroughInput) {
    Button& b = button("B", Vec2(0, 0), Vec2(100, 100)); // lower-left corner of the screen
    Counter c;
    c.attach(b);
    // Window pixels count from the top-left: (50, 670) is 50 px above the bottom edge.
    world.input().pushPointer({kMousePointer, PointerPhase::Down, Vec2(50, 670)});
    world.input().pushPointer({kMousePointer, PointerPhase::Up, Vec2(50, 670)});
    frames(1);
    EXPECT_EQ(c.clicks, 1);
    world.input().pushPointer({kMousePointer, PointerPhase::Down, Vec2(50, 50)}); // top-left corner
    world.input().pushPointer({kMousePointer, PointerPhase::Up, Vec2(50, 50)});
    frames(1);
    EXPECT_EQ(c.clicks, 1);
}

TEST_F(UiFixture, DestroyedControlMidPressIsSafe) {
    Button& b = button("B", Vec2(0, 0), Vec2(100, 100));
    down(1, Vec2(50, 50));
    world.scene().destroy(b.gameObject());
    frames(1);
    up(1, Vec2(50, 50)); // must not touch the removed button
    EXPECT_EQ(ui->hitTest(Vec2(50, 50)), nullptr);
}

TEST_F(UiFixture, ThePrimaryPointerIsTheFirstOneDown) {
    button("B", Vec2(0, 0), Vec2(100, 100));
    // Anywhere on the screen counts, on the UI or not.
    world.input().pushPointer({7, PointerPhase::Down, Vec2(600, 300)});
    frames(1);
    EXPECT_TRUE(ui->primaryPressedThisFrame());
    EXPECT_TRUE(ui->primaryIsDown());
    frames(1);
    EXPECT_FALSE(ui->primaryPressedThisFrame()); // only in the frame it happened
    world.input().pushPointer({8, PointerPhase::Down, Vec2(50, 670)});
    world.input().pushPointer({8, PointerPhase::Up, Vec2(50, 670)});
    frames(1);
    EXPECT_FALSE(ui->primaryPressedThisFrame()); // a second finger is not the primary one
    EXPECT_FALSE(ui->primaryReleasedThisFrame());
    world.input().pushPointer({7, PointerPhase::Up, Vec2(600, 300)});
    frames(1);
    EXPECT_TRUE(ui->primaryReleasedThisFrame());
    EXPECT_FALSE(ui->primaryIsDown());
}

TEST_F(UiFixture, HighDensityWindowsMapWindowUnitsToPixels) {
    Button& b = button("B", Vec2(0, 0), Vec2(100, 100));
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    ui->setScreenSize(Vec2(2560, 1440)); // drawable pixels of a 1280 x 720 window at density 2
    ui->setWindowScale(Vec2(2.0f));
    world.input().pushPointer({kMousePointer, PointerPhase::Down, Vec2(90, 630)});
    world.input().pushPointer({kMousePointer, PointerPhase::Up, Vec2(90, 630)});
    frames(1);
    EXPECT_EQ(clicks, 1);
    auto* automation = world.service<AutomationTarget>();
    ASSERT_NE(automation, nullptr);
    auto p = automation->screenPointOf(b.gameObject());
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, Vec2(50, 670)); // window units, as the script runner pushes them back
}

TEST_F(UiFixture, AutomationSaysWhatCoversAControl) {
    Button& b = button("B", Vec2(0, 0), Vec2(100, 100));
    auto* automation = world.service<AutomationTarget>();
    ASSERT_NE(automation, nullptr);
    auto p = automation->screenPointOf(b.gameObject());
    ASSERT_TRUE(p);
    EXPECT_EQ(automation->objectAt(*p), &b.gameObject());
    Button& cover = button("Cover", Vec2(0, 0), Vec2(300, 300)); // drawn later, so on top
    EXPECT_EQ(automation->objectAt(*p), &cover.gameObject());
    cover.gameObject().setActive(false);
    EXPECT_EQ(automation->objectAt(*p), &b.gameObject());
}

TEST_F(UiFixture, ANestedCanvasIsARectangleOfItsParent) {
    GameObject& inner = box("Radar", Vec2(1000, 500), Vec2(200, 200));
    inner.addComponent<Canvas>().referenceResolution = Vec2(100, 100); // ignored: not a root canvas
    Button& b = button("Zoom", Vec2(10, 10), Vec2(50, 50), &inner);
    auto r = ui->screenRectOf(b.gameObject());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->min, Vec2(1010, 510));
    EXPECT_EQ(r->max, Vec2(1060, 560));
    // Hiding the outer canvas hides everything in it.
    canvasObject->setActive(false);
    EXPECT_FALSE(ui->screenRectOf(b.gameObject()));
    EXPECT_EQ(ui->hitTest(Vec2(1030, 530)), nullptr);
}
