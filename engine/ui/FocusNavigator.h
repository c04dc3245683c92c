#pragma once
// Every screen by keyboard or gamepad alone. The navigator keeps one focused control and moves it
// by direction to the nearest control that way (by the controls' rectangles on screen, so lists made
// at run time need no data of their own; a panel can name other neighbours with FocusHint).
// Confirm presses the focused control with a pointer of its own at the control's middle, through
// the same hit testing and events as a finger: a tap on a button, a hold on a hold-to-act button for
// as long as confirm is held. A focused slider is worked by the arrows along its own direction, as a
// finger would: the first press grabs it where its value is and slides it a step (a tenth of its
// range, or 1 for whole numbers), each repeat of the held arrow a step further, and letting go of
// the arrow lifts the finger (so a spring-back lever springs back). Back presses the back control of what is
// on screen (FocusHint.back), pause the pause control (FocusHint.pause); page turns the paged list around the
// focus.
//
// Which controls take the focus: shown, interactable, with a middle that is on screen, not scrolled
// away and not covered (what a finger could tap), and navigable. A non-navigable control (one with
// keys of its own, such as a driving pedal) is never focused, and while one is on screen the
// direction and confirm keys are left to the game: the player is driving.
//
// The highlight shows from the first key or pad press and hides while a pointer is used (a mouse
// that moves, a press of the mouse or a finger); the focus itself stays where it was. When the
// focused control goes (its panel closed or covered), the first sensible control takes over: one
// marked FocusHint.first among the controls that just appeared, else the first of them in reading
// order (top to bottom, left to right) that is not a back or destructive control (FocusHint.destructive:
// quit, restart, closing a rewarded video), and none when only destructive ones are left. The pause
// control never takes the focus: the pause key presses it. A screen opens with the highlight
// hidden, so the first arrow on any screen shows the focus where the screen put it. A control counts as
// marked also while a marked object inside it shows (a level button's current-level marker), and a
// focus the navigator chose gives way to a marked control that shows up while its panel settles.
// A panel marked FocusHint.scope keeps the focus inside it while it shows, and hands it back to the
// control it took it from when it closes.
//
// Input comes from the world's Input under the key map's action names: "NavigateUp", "NavigateDown",
// "NavigateLeft", "NavigateRight" (and the stick axes "NavigateHorizontal", "NavigateVertical"),
// "Submit", "Cancel", "Pause", "PageNext", "PagePrevious".
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace gw {

class GameObject;
class FocusHint;
class ScrollView;
class Selectable;
class UiSystem;

class FocusNavigator {
public:
    enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

    /// The pointer id confirm presses with, and the one back and pause tap with (so a held confirm
    /// and a tap never share a pointer).
    static constexpr int kConfirmPointer = -3;
    static constexpr int kTapPointer = -4;
    /// The pointer a held arrow slides a focused slider with.
    static constexpr int kSlidePointer = -5;
    static bool ownsPointer(int id) {
        return id == kConfirmPointer || id == kTapPointer || id == kSlidePointer;
    }

    explicit FocusNavigator(UiSystem& ui);

    /// Holding a direction repeats it after `repeatDelay`, every `repeatInterval` (real seconds).
    float repeatDelay = 0.4f;
    float repeatInterval = 0.12f;

    /// Reads this frame's keys and acts on them. `fieldWasEditing`: a text field had the keyboard
    /// when the frame began (its keys are its own, Return included).
    void frame(bool fieldWasEditing);
    /// Checks the focus against what is on screen now (done before drawing).
    void validate();
    /// A pointer other than the navigator's own was used: the highlight hides.
    void pointerUsed() { shown_ = false; }

    GameObject* focused() const;
    /// Whether the highlight is drawn: a focused control, keys in use, and nothing driving.
    bool highlightShown() const { return shown_ && focused() && !passive_; }
    /// The focused control's bounding box on screen.
    std::optional<Rect> focusRect();

    /// Focuses `control` if it can take the focus now.
    bool focus(GameObject& control);
    /// The controls that can take the focus now, in the order they are drawn.
    std::vector<GameObject*> controls();
    /// Whether a control with keys of its own is on screen (direction and confirm left to the game).
    bool passive();

    // The actions, as the keys call them (public for tests and tools).
    bool move(Direction d);
    void confirmDown();
    void confirmUp();
    bool back();
    bool pause();
    bool page(int delta);

private:
    struct Candidate {
        GameObject* object = nullptr;
        Rect rect;
        FocusHint* navigation = nullptr;
        bool first = false; // asks to be focused first (FocusHint.first on it or shown inside it)
    };
    struct Scan {
        std::vector<Candidate> candidates;
        bool passive = false;
        GameObject* scope = nullptr; // the top-most panel marked FocusHint.scope that shows
    };
    Scan scan();
    /// Keeps the focus on a candidate, or gives it to the first sensible one.
    void ensure(const Scan& s);
    const Candidate* find(const Scan& s, const GameObject* o) const;
    /// The control a screen opens on among `among`; destructive ones only when `asked` (an arrow).
    const Candidate* firstOf(const Scan& s, const std::vector<const Candidate*>& among, bool asked) const;
    bool tapMarked(bool FocusHint::*flag);
    bool stepSlider(Selectable& control, Direction d);
    void endSlide();
    ScrollView* scrollFor(const Scan& s);
    void show();

    UiSystem& ui_;
    Ref<GameObject> focused_;
    Ref<GameObject> scope_;    // the scoping panel at the last scan
    Ref<GameObject> returnTo_; // the focus before that panel opened
    // The candidates at the last scan and whether each was marked first, to tell what appeared.
    std::vector<std::pair<Ref<GameObject>, bool>> lastSeen_;
    bool shown_ = false;
    bool passive_ = false;
    bool keysThisFrame_ = false;
    bool chosenByNavigator_ = false; // the focus was given, not moved there by the player
    bool confirmHeld_ = false;
    Ref<GameObject> pressed_;  // what a held confirm is pressing
    Ref<ScrollView> settling_; // a list turned by page: refocus inside it when it settles
    Ref<GameObject> sliding_;  // the slider a held arrow is sliding
    int slideDirection_ = -1;
    Vec2 slidePoint_{0.0f};
    bool held_[4] = {false, false, false, false};
    // An arrow pressed while the arrows were the game's (a screen of controls with keys of their
    // own, the pedals): it stays the game's until it is let go.
    bool heldForGame_[4] = {false, false, false, false};
    bool actionHeld_[5] = {false, false, false, false,
                           false}; // Cancel, Pause, PageNext, PagePrevious, Submit
    double nextRepeat_[4] = {0.0, 0.0, 0.0, 0.0};
    Vec2 lastMouse_{0.0f};
};

} // namespace gw
