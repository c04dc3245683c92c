#pragma once
// The UI of one World (a World service): lays out every canvas, finds the top-most control under a
// pointer, and turns pointer presses, moves and releases into the events of the controls, one
// pointer at a time (the mouse is one pointer, every finger another, each pressing its own
// control). It needs no GL, so the same UI runs headless; a UiRenderer draws what it lays out.
//
// Screen coordinates are pixels from the lower-left corner, y up. Order on screen: canvases by sort
// order, then within a canvas the hierarchy order, later siblings on top of earlier ones.
//
// The automation of scripted runs (tap, press, release, drag, slider, text) presses controls
// through exactly the same hit testing as a person: the point pressed is the middle of the named
// control, and whatever lies on top there is what gets the press.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Rect.h"

namespace gw {

class Canvas;
class Component;
class GameObject;
class Graphic;
class InputField;
class Selectable;
class Slider;
class UiComponent;
class World;

/// One laid-out UI object. The pointers in it are only valid until the next layout (every query
/// and every pointer event lays the UI out afresh, so they are never kept across frames).
struct UiElement {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;       // what to draw, if anything
    Selectable* selectable = nullptr; // whose tint applies to the graphic
    Affine2 toScreen;                 // the object's own frame to screen pixels
    Affine2 fromScreen;
    bool invertible = false; // false for a rectangle scaled to nothing
    Rect local;              // the rectangle in the object's own frame
    Rect clip;               // screen rectangle the object is cut to
    bool blocksPointer = false;
    float canvasScale = 1.0f; // screen pixels per canvas unit
};

/// What an automation action did; `message` says why it did not reach its control.
struct UiActionResult {
    bool ok = true;
    std::string message;
    explicit operator bool() const { return ok; }
};

class UiSystem {
public:
    /// The world's UI, created and registered as a service (with its input hook) on first use.
    static UiSystem& install(World& world);
    /// The world's UI, or nullptr if none was installed.
    static UiSystem* of(World& world);
    /// Reports a text change to the world's trace ("text" event: path and text).
    static void reportText(GameObject& object, const std::string& text);

    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The drawable size in pixels; the window sets it every frame, headless runs keep 1280 x 720.
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 screenSize() const { return screen_; }
    /// Drawable pixels per window unit (2 on a high-density screen where SDL reports the window in
    /// points); the window sets it with the screen size.
    void setWindowScale(Vec2 pixelsPerWindowUnit) { windowScale_ = pixelsPerWindowUnit; }
    /// Window coordinates (top-left origin, as SDL and engine/input give them) to screen pixels, and back.
    Vec2 fromWindowPixels(Vec2 window) const {
        const Vec2 p = window * windowScale_;
        return Vec2(p.x, screen_.y - p.y);
    }
    Vec2 toWindowPixels(Vec2 screen) const { return Vec2(screen.x, screen_.y - screen.y) / windowScale_; }
    /// Movement before a press turns into a drag of a control that uses the threshold.
    float dragThreshold = 8.0f;

    // --- layout and queries ---
    void layout();
    const std::vector<UiElement>& elements() const { return elements_; }
    /// The object's element after a fresh layout; none if it is hidden or not under a canvas.
    std::optional<UiElement> elementOf(const GameObject& object);
    std::optional<Rect> screenRectOf(const GameObject& object); // bounding box on screen
    std::optional<Rect> localRectOf(const GameObject& object);
    std::optional<Vec2> screenPointOf(const GameObject& object); // the middle of its rectangle
    /// Screen pixels per unit of the object's own frame as the layout would place it, shown or not
    /// (its canvas's scale times the scales on the way down); 0 when it is under no canvas.
    float pixelsPerUnit(const GameObject& object) const;
    std::optional<Vec2> screenToLocal(const GameObject& object, Vec2 screen);
    std::optional<Vec2> localToScreen(const GameObject& object, Vec2 local);
    bool objectContainsScreenPoint(const GameObject& object, Vec2 screen);
    /// The top-most object that catches pointers at `screen`, or nullptr.
    GameObject* hitTest(Vec2 screen);
    /// The same on the layout as it stands (no fresh layout: for a pass over many points).
    GameObject* topmostAt(Vec2 screen) const;

    /// Keyboard and gamepad navigation of the controls (the focus and its highlight).
    FocusNavigator& navigator() { return navigator_; }
    /// While set, the keys and pad buttons belong to a screen that is asking for one (the controls
    /// screen waiting for a new binding): the navigator moves, presses and goes back on none of them.
    void setKeysTaken(bool taken) { keysTaken_ = taken; }
    bool keysTaken() const { return keysTaken_; }

    // --- pointers ---
    void injectPointer(int pointerId, PointerPhase phase, Vec2 screen);
    /// The pointer is gone without a release (a touch cancelled): up and end of drag, no click.
    void cancelPointer(int pointerId);
    bool isPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
    /// Whether the pointer's press landed on the UI (and not on the 3D view behind it).
    bool pointerIsOverUi(int pointerId) const;
    /// The primary pointer is the mouse, or the finger that went down while no other was down.
    /// These say whether it was pressed or released anywhere on the screen in this frame (the UI
    /// takes the raw pointer events from Input, so this is where game code asks).
    bool primaryPressedThisFrame() const;
    bool primaryReleasedThisFrame() const;
    bool primaryIsDown() const { return primary_ != kNoPointer; }

    // --- keyboard for the focused input field ---
    InputField* focusedField() const;
    /// Where the caret of the field being edited stands on screen: a thin upright bar after the
    /// last character (typing goes at the end), as tall as a line of its text. None while no field
    /// is edited or the field shows no text component. Drawn by the renderer only: the caret is
    /// never part of the field's text, nor of anything the trace records.
    std::optional<Rect> caretRect();
    void typeText(const std::string& utf8);
    void backspace();
    /// A Backspace key-down from the window, its repeats too: each one is a character deleted when
    /// the frame's input is taken, so quick presses that fall in one frame are not one press.
    void backspacePressed() { ++backspacePresses_; }
    void submit();

    // --- automation ---
    /// Whether a finger could press the control now: shown, on screen, not scrolled away and not
    /// covered by another control; the message says what is wrong. (What the player bot asks.)
    UiActionResult reachable(GameObject& control);
    UiActionResult tap(GameObject& control);
    UiActionResult press(GameObject& control);
    UiActionResult release(GameObject& control);
    UiActionResult drag(GameObject& control, Vec2 deltaPixels, int steps = 10);
    /// Presses the slider's handle and drags it to where `value` lies; releases unless `hold`
    /// (then a later release(slider) lifts the finger).
    UiActionResult setSliderByDrag(Slider& slider, float value, bool hold = false);
    /// Taps the field, types the text in place of the old one and ends the edit.
    UiActionResult enterText(InputField& field, const std::string& text);

    FontLibrary& fonts() { return fonts_; }
    World& world() const { return world_; }

    // Used by Canvas and InputField.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void focus(InputField& field);
    void clearFocus(InputField& field);

private:
    struct PointerState {
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        Vec2 lastDragPosition{0.0f};
        Ref<GameObject> hit;   // what the press landed on
        Ref<GameObject> press; // pointer-down and pointer-up target
        Ref<GameObject> click;
        Ref<GameObject> drag;
        bool dragging = false;
        bool eligibleForClick = true;
    };
    void visit(GameObject& object, const Rect& parentRect, const Affine2& parentToScreen, const Rect& clip,
               float scale, bool isRoot);
    void takeInput();
    UiComponent* asUi(Component& c);
    UiActionResult reach(GameObject& control, const char* action, Vec2& point);
    PointerEventData eventFor(int id, const PointerState& s) const;
    void endPointer(int id, bool allowClick);

    World& world_;
    FontLibrary fonts_;
    Vec2 screen_{1280.0f, 720.0f};
    Vec2 windowScale_{1.0f};
    std::vector<Ref<Canvas>> canvases_;
    std::vector<UiElement> elements_;
    std::unordered_map<int, PointerState> pointers_;
    std::vector<std::pair<Ref<GameObject>, int>> automationPresses_; // held by press / slider hold
    Ref<Component> focused_;
    int nextAutomationPointer_ = 1 << 20;
    int hook_ = 0;
    static constexpr int kNoPointer = -2147483647;
    int primary_ = kNoPointer;
    std::int64_t primaryDownFrame_ = -1, primaryUpFrame_ = -1;
    // Which concrete component types are UI components: a cast per component per layout would
    // cost more than all the rest of the layout.
    std::vector<std::pair<const std::type_info*, bool>> uiTypes_;
    FocusNavigator navigator_{*this};
    bool keysTaken_ = false;
    int backspacePresses_ = 0;
    int lateHook_ = 0;
};

} // namespace gw
