#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace gw {

namespace {

bool isAncestorOrSelf(const GameObject& ancestor, const GameObject* object) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

Rect boundsOf(const UiElement& e) {
    const Rect& r = e.local;
    const Vec2 corners[4] = {e.toScreen.apply(r.min), e.toScreen.apply(Vec2(r.max.x, r.min.y)),
                             e.toScreen.apply(r.max), e.toScreen.apply(Vec2(r.min.x, r.max.y))};
    Rect b{corners[0], corners[0]};
    for (const Vec2& c : corners)
        b.min = glm::min(b.min, c), b.max = glm::max(b.max, c);
    return b;
}

/// Whether the control asks to be focused first: marked itself, or showing a marked object inside
/// it (a level button's current-level marker, so the list opens on the level to play next).
bool marksFirst(GameObject& o, const FocusHint* own) {
    if (own && own->isActiveAndEnabled() && own->first) return true;
    for (Transform* child : o.transform().children()) {
        GameObject& c = child->gameObject();
        if (!c.activeInHierarchy() || c.getComponent<Selectable>()) continue; // a control of its own
        if (marksFirst(c, c.getComponent<FocusHint>())) return true;
    }
    return false;
}

/// Whether something on the object hears a press or a tap (what makes it a control to focus).
bool takesPresses(GameObject& o) {
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled() || c->isDestroyed()) continue;
        if (dynamic_cast<PointerClickHandler*>(c.get()) || dynamic_cast<PointerDownHandler*>(c.get()))
            return true;
    }
    return false;
}

constexpr const char* kDirectionActions[4] = {"NavigateUp", "NavigateDown", "NavigateLeft", "NavigateRight"};

Vec2 unitOf(FocusNavigator::Direction d) {
    switch (d) {
    case FocusNavigator::Direction::Up:
        return {0.0f, 1.0f}; // screen y grows upwards
    case FocusNavigator::Direction::Down:
        return {0.0f, -1.0f};
    case FocusNavigator::Direction::Left:
        return {-1.0f, 0.0f};
    case FocusNavigator::Direction::Right:
        break;
    }
    return {1.0f, 0.0f};
}

} // namespace

FocusNavigator::FocusNavigator(UiSystem& ui) : ui_(ui) {}

GameObject* FocusNavigator::focused() const {
    return focused_.get();
}

FocusNavigator::Scan FocusNavigator::scan() {
    Scan s;
    ui_.layout();
    // Drawn last is on top: the last scoping panel that shows keeps the focus inside it.
    for (const UiElement& e : ui_.elements())
        if (FocusHint* hint = e.object->getComponent<FocusHint>();
            hint && hint->isActiveAndEnabled() && hint->scope)
            s.scope = e.object;
    for (const UiElement& e : ui_.elements()) {
        GameObject& o = *e.object;
        if (!e.invertible || e.local.size().x <= 0.0f || e.local.size().y <= 0.0f) continue;
        if (!takesPresses(o)) continue;
        Selectable* selectable = o.getComponent<Selectable>();
        if (selectable && (!selectable->isActiveAndEnabled() || !selectable->interactable())) continue;
        const Vec2 middle = e.toScreen.apply(e.local.center());
        if (!e.clip.contains(middle)) continue;
        // Only what a finger could tap: a control under a panel that covers it is out of reach.
        if (!isAncestorOrSelf(o, ui_.topmostAt(middle))) continue;
        if (s.scope && !isAncestorOrSelf(*s.scope, &o)) continue;
        if (selectable && !selectable->navigable) {
            s.passive = true;
            continue;
        }
        FocusHint* hint = o.getComponent<FocusHint>();
        // The pause control is the pause key's (Escape, P, Start): focused, a confirm meant for
        // the control before it (START ENGINE) would pause the level.
        if (hint && hint->isActiveAndEnabled() && hint->pause) continue;
        s.candidates.push_back({&o, boundsOf(e), hint, marksFirst(o, hint)});
    }
    return s;
}

const FocusNavigator::Candidate* FocusNavigator::find(const Scan& s, const GameObject* o) const {
    if (!o) return nullptr;
    for (const Candidate& c : s.candidates)
        if (c.object == o) return &c;
    return nullptr;
}

const FocusNavigator::Candidate*
FocusNavigator::firstOf(const Scan&, const std::vector<const Candidate*>& among, bool asked) const {
    // Reading order: the higher top edge first (a few pixels count as one row), then the left one.
    auto before = [](const Candidate* a, const Candidate* b) {
        const float rowTolerance = 4.0f;
        if (std::abs(a->rect.max.y - b->rect.max.y) > rowTolerance) return a->rect.max.y > b->rect.max.y;
        return a->rect.min.x < b->rect.min.x;
    };
    const Candidate* marked = nullptr;
    const Candidate* plain = nullptr;
    const Candidate* safe = nullptr;
    const Candidate* any = nullptr;
    for (const Candidate* c : among) {
        const bool destructive =
            c->navigation && c->navigation->isActiveAndEnabled() && c->navigation->destructive;
        if (c->first && !destructive && (!marked || before(c, marked))) marked = c;
        const bool exit = c->navigation && (c->navigation->back || c->navigation->pause);
        if (!exit && !destructive && (!plain || before(c, plain))) plain = c;
        if (!destructive && (!safe || before(c, safe))) safe = c;
        if (!any || before(c, any)) any = c;
    }
    // Unasked, a screen of destructive choices only opens on nothing: the player picks one by an arrow.
    return marked ? marked : plain ? plain : safe ? safe : asked ? any : nullptr;
}

void FocusNavigator::ensure(const Scan& s) {
    passive_ = s.passive;
    std::vector<const Candidate*> appeared, newlyMarked, all;
    for (const Candidate& c : s.candidates) {
        all.push_back(&c);
        auto seen =
            std::find_if(lastSeen_.begin(), lastSeen_.end(), [&](const std::pair<Ref<GameObject>, bool>& r) {
                return r.first.get() == c.object;
            });
        if (seen == lastSeen_.end()) appeared.push_back(&c);
        if (c.first && (seen == lastSeen_.end() || !seen->second)) newlyMarked.push_back(&c);
    }
    lastSeen_.clear();
    for (const Candidate& c : s.candidates)
        lastSeen_.emplace_back(c.object->ref(), c.first);
    if (s.passive) {
        focused_.reset();
        return;
    }
    if (s.scope != scope_.get()) {
        GameObject* before = scope_.get();
        scope_ = s.scope ? s.scope->ref() : Ref<GameObject>();
        if (!before && s.scope) {
            // Opened over the screen: what had the focus gets it back when the panel goes.
            returnTo_ = focused_;
        } else if (!s.scope) {
            const Candidate* back = find(s, returnTo_.get());
            returnTo_.reset();
            if (back) {
                // The same screen as before the panel: the highlight stays as it was.
                focused_ = back->object->ref();
                chosenByNavigator_ = false;
                return;
            }
        }
    }
    if (const Candidate* current = find(s, focused_.get())) {
        // A focus the navigator chose itself gives way to a control marked first that shows up
        // while its panel settles (a list gliding to the page of the newest level); one the player
        // chose stays.
        if (!chosenByNavigator_ || current->first || newlyMarked.empty()) return;
        if (const Candidate* c = firstOf(s, newlyMarked, false)) focused_ = c->object->ref();
        return;
    }
    const Candidate* next = firstOf(s, appeared.empty() ? all : appeared, false);
    chosenByNavigator_ = next != nullptr;
    // A screen opens with its focus unshown: the first arrow on every screen shows where it is.
    // A list the player is turning by page is the same screen: its focus follows, still shown.
    if (next && next->object != focused_.get() && !settling_) shown_ = false;
    if (next)
        focused_ = next->object->ref();
    else
        focused_.reset();
}

void FocusNavigator::validate() {
    if (!focused_ && !shown_) return; // nothing drawn, nothing to keep in step
    // While driving nothing is focused; the next key looks again (no scan every frame of a level).
    if (passive_ && !focused_ && !keysThisFrame_) return;
    Scan s = scan();
    ensure(s);
}

std::optional<Rect> FocusNavigator::focusRect() {
    GameObject* o = focused();
    if (!o) return std::nullopt;
    return ui_.screenRectOf(*o);
}

bool FocusNavigator::focus(GameObject& control) {
    Scan s = scan();
    if (!find(s, &control)) return false;
    focused_ = control.ref();
    chosenByNavigator_ = false;
    ensure(s); // remembers what is on screen, so nothing counts as just appeared next time
    return focused_.get() == &control;
}

std::vector<GameObject*> FocusNavigator::controls() {
    std::vector<GameObject*> out;
    for (const Candidate& c : scan().candidates)
        out.push_back(c.object);
    return out;
}

bool FocusNavigator::passive() {
    return scan().passive;
}

void FocusNavigator::show() {
    shown_ = true;
}

bool FocusNavigator::stepSlider(Selectable& control, Direction d) {
    auto* slider = dynamic_cast<Slider*>(&control);
    if (!slider) return false;
    const bool vertical = slider->vertical();
    const bool along = vertical ? (d == Direction::Up || d == Direction::Down)
                                : (d == Direction::Left || d == Direction::Right);
    if (!along) return false;
    // Towards the end the handle moves to on screen: right and up unless the slider runs backwards.
    float sign = (d == Direction::Right || d == Direction::Up) ? 1.0f : -1.0f;
    if (slider->direction == SliderDirection::RightToLeft ||
        slider->direction == SliderDirection::TopToBottom)
        sign = -sign;
    const float range = slider->maxValue - slider->minValue;
    const float step = slider->wholeNumbers ? 1.0f : range / 10.0f;
    const float target = slider->value() + sign * step * (range < 0.0f ? -1.0f : 1.0f);
    if (sliding_.get() != &slider->gameObject()) {
        endSlide();
        // Grabbed where its value is, so the grab itself changes nothing.
        auto grab = slider->screenPointForValue(slider->value());
        if (!grab) return true;
        slidePoint_ = *grab;
        sliding_ = slider->gameObject().ref();
        ui_.injectPointer(kSlidePointer, PointerPhase::Down, slidePoint_);
    }
    slideDirection_ = int(d);
    auto from = slider->screenPointForValue(slider->value());
    auto to = slider->screenPointForValue(target);
    if (from && to) {
        slidePoint_ += *to - *from;
        ui_.injectPointer(kSlidePointer, PointerPhase::Move, slidePoint_);
    }
    return true;
}

void FocusNavigator::endSlide() {
    if (!sliding_ && slideDirection_ < 0) return;
    sliding_.reset();
    slideDirection_ = -1;
    ui_.injectPointer(kSlidePointer, PointerPhase::Up, slidePoint_);
}

bool FocusNavigator::move(Direction d) {
    Scan s = scan();
    ensure(s);
    const Candidate* from = find(s, focused_.get());
    if (!from) return false;
    if (Selectable* sel = from->object->getComponent<Selectable>(); sel && stepSlider(*sel, d)) return true;
    if (FocusHint* nav = from->navigation) {
        const Ref<GameObject>* explicitNext[4] = {&nav->up, &nav->down, &nav->left, &nav->right};
        if (const Candidate* c = find(s, explicitNext[int(d)]->get())) {
            focused_ = c->object->ref();
            chosenByNavigator_ = false;
            return true;
        }
    }
    const Vec2 dir = unitOf(d);
    const Vec2 origin = from->rect.center();
    const Candidate* best = nullptr;
    float bestScore = 0.0f;
    for (const Candidate& c : s.candidates) {
        if (&c == from) continue;
        const Vec2 offset = c.rect.center() - origin;
        const float along = glm::dot(offset, dir);
        if (along <= 1.0f) continue; // not that way
        // Gap between the facing edges, so a wide neighbour counts as near as its edge.
        const float gap = d == Direction::Right  ? c.rect.min.x - from->rect.max.x
                          : d == Direction::Left ? from->rect.min.x - c.rect.max.x
                          : d == Direction::Up   ? c.rect.min.y - from->rect.max.y
                                                 : from->rect.min.y - c.rect.max.y;
        // Sideways distance between the two spans (0 when they overlap across the direction).
        const bool horizontal = dir.y == 0.0f;
        const float lo =
            horizontal ? std::max(from->rect.min.y, c.rect.min.y) : std::max(from->rect.min.x, c.rect.min.x);
        const float hi =
            horizontal ? std::min(from->rect.max.y, c.rect.max.y) : std::min(from->rect.max.x, c.rect.max.x);
        const float sideways = std::max(lo - hi, 0.0f);
        const float centreSideways = std::abs(horizontal ? offset.y : offset.x);
        // What lies across the way (beside the current row or column) costs much more than distance.
        const float score = std::max(gap, 0.0f) + along * 0.1f + sideways * 4.0f + centreSideways * 0.5f;
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    if (!best) return false;
    focused_ = best->object->ref();
    chosenByNavigator_ = false;
    return true;
}

void FocusNavigator::confirmDown() {
    if (confirmHeld_) return;
    Scan s = scan();
    ensure(s);
    if (s.passive) return;
    const Candidate* c = find(s, focused_.get());
    if (!c) return;
    if (dynamic_cast<Slider*>(c->object->getComponent<Selectable>())) return; // stepped, not tapped
    auto point = ui_.screenPointOf(*c->object);
    if (!point) return;
    confirmHeld_ = true;
    pressed_ = c->object->ref();
    ui_.injectPointer(kConfirmPointer, PointerPhase::Down, *point);
}

void FocusNavigator::confirmUp() {
    if (!confirmHeld_) return;
    confirmHeld_ = false;
    // Lifted where it went down: a tap when the control is still there, as with a finger.
    Vec2 point{0.0f};
    if (GameObject* o = pressed_.get())
        if (auto p = ui_.screenPointOf(*o)) point = *p;
    pressed_.reset();
    ui_.injectPointer(kConfirmPointer, PointerPhase::Up, point);
}

bool FocusNavigator::tapMarked(bool FocusHint::*flag) {
    ui_.layout();
    // The top-most marked control that a finger could tap.
    const std::vector<UiElement> elements = ui_.elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        GameObject& o = *it->object;
        FocusHint* nav = o.getComponent<FocusHint>();
        if (!nav || !nav->isActiveAndEnabled() || !(nav->*flag)) continue;
        if (Selectable* sel = o.getComponent<Selectable>(); sel && !sel->interactable()) continue;
        if (!ui_.reachable(o)) continue;
        const Vec2 point = it->toScreen.apply(it->local.center());
        ui_.injectPointer(kTapPointer, PointerPhase::Down, point);
        ui_.injectPointer(kTapPointer, PointerPhase::Up, point);
        return true;
    }
    return false;
}

bool FocusNavigator::back() {
    return tapMarked(&FocusHint::back);
}

bool FocusNavigator::pause() {
    return tapMarked(&FocusHint::pause);
}

ScrollView* FocusNavigator::scrollFor(const Scan& s) {
    if (GameObject* o = focused_.get())
        if (auto* view = o->getComponentInParent<ScrollView>(); view && view->pageCount() > 1) return view;
    // Otherwise the list on screen that can turn (the top-most one).
    ScrollView* found = nullptr;
    for (const UiElement& e : ui_.elements())
        if (auto* view = e.object->getComponent<ScrollView>();
            view && view->isActiveAndEnabled() && view->pageCount() > 1 && ui_.reachable(*e.object))
            found = view;
    (void)s;
    return found;
}

bool FocusNavigator::page(int delta) {
    Scan s = scan();
    ensure(s);
    ScrollView* view = scrollFor(s);
    if (!view) return false;
    const int before = view->page();
    view->goToPage(before + delta);
    if (view->page() == before) return false;
    settling_ = view->ref<ScrollView>();
    return true;
}

void FocusNavigator::frame(bool fieldWasEditing) {
    World& world = ui_.world();
    Input& in = world.input();
    const double now = world.time().realtimeSinceStartup();
    if (in.mousePosition() != lastMouse_) {
        lastMouse_ = in.mousePosition();
        shown_ = false;
    }
    if (fieldWasEditing || ui_.focusedField()) {
        // The field has the keyboard (Return ends its edit): what is held now is not a new press
        // afterwards, and a held confirm still lets go.
        const char* actions[5] = {"Cancel", "Pause", "PageNext", "PagePrevious", "Submit"};
        for (int i = 0; i < 5; ++i)
            actionHeld_[i] = in.getButton(actions[i]);
        if (confirmHeld_ && !actionHeld_[4]) confirmUp();
        return;
    }

    // A press is a button held now that was not held when the navigator last looked (the field's
    // branch above keeps that up to date), so a key set between two frames counts as well as one
    // set in this frame's input phase.
    auto pressed = [&](int slot, const char* action) {
        const bool now = in.getButton(action);
        const bool was = actionHeld_[slot];
        actionHeld_[slot] = now;
        return now && !was;
    };
    const bool cancel = pressed(0, "Cancel");
    const bool pauseKey = pressed(1, "Pause");
    const bool pageNext = pressed(2, "PageNext");
    const bool pagePrevious = pressed(3, "PagePrevious");
    const bool submitPressed = pressed(4, "Submit");

    bool any = false;
    keysThisFrame_ = false;
    // Back and pause first: Escape is both, and goes back where a panel offers a way back.
    if (cancel || pauseKey) {
        any = true;
        bool done = cancel && back();
        if (!done && pauseKey) done = pause() || back();
    }
    if (pageNext) any = true, page(1);
    if (pagePrevious) any = true, page(-1);

    const float stickX = in.axis("NavigateHorizontal"), stickY = in.axis("NavigateVertical");
    const bool stick[4] = {stickY > 0.1f, stickY < -0.1f, stickX<-0.1f, stickX> 0.1f};
    for (int d = 0; d < 4; ++d) {
        const bool held = in.getButton(kDirectionActions[d]) || stick[d];
        if (!held) {
            held_[d] = false;
            heldForGame_[d] = false;
            continue;
        }
        // Still held from driving when a lever shows up under it: not a push on the lever.
        if (heldForGame_[d]) continue;
        bool fire = false;
        if (!held_[d]) {
            held_[d] = true;
            nextRepeat_[d] = now + repeatDelay;
            fire = true;
        } else if (now >= nextRepeat_[d]) {
            nextRepeat_[d] = now + repeatInterval;
            fire = true;
        }
        if (!fire) continue;
        any = true;
        Scan s = scan();
        ensure(s);
        if (s.passive) {
            heldForGame_[d] = true;
            continue;
        }
        if (!focused_) {
            // Nothing was focused unasked (a screen of destructive choices): an arrow is asking.
            std::vector<const Candidate*> all;
            for (const Candidate& c : s.candidates)
                all.push_back(&c);
            if (const Candidate* c = firstOf(s, all, true)) {
                focused_ = c->object->ref();
                chosenByNavigator_ = false;
            }
            show();
            continue;
        }
        // The first press only brings the highlight back: the player sees where the focus is
        // before it moves.
        if (!shown_) {
            show();
            continue;
        }
        move(Direction(d));
    }

    if (slideDirection_ >= 0 && !held_[slideDirection_]) endSlide(); // the arrow let go: so does the finger
    const bool submit = actionHeld_[4];
    if (submitPressed && !confirmHeld_) {
        any = true;
        show();
        confirmDown();
    } else if (!submit && confirmHeld_) {
        confirmUp();
    }

    if (any) show();
    keysThisFrame_ = any;
    if (ScrollView* view = settling_.get();
        view && std::abs(view->position() - float(view->page())) < 1e-3f) {
        settling_.reset();
        Scan s = scan();
        std::vector<const Candidate*> inside;
        for (const Candidate& c : s.candidates)
            if (isAncestorOrSelf(view->gameObject(), c.object)) inside.push_back(&c);
        if (const Candidate* c = firstOf(s, inside, false)) focused_ = c->object->ref();
        ensure(s);
    }
    validate();
}

} // namespace gw
