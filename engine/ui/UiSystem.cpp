/*
 * Places the registered canvases' objects in screen pixels and turns pointer, key and scripted
 * input into handler calls on them. layout() rebuilds a flat list of elements, parents before
 * children, which the geometry queries and the hit test then read. The window's pointer events and
 * the automation actions both enter through injectPointer: a Down fixes the objects that get the
 * press, the click and the drag, and later phases of that pointer go to those objects wherever it
 * moves. Typing goes to a single focused input field. Handlers may change the scene or the
 * pointers from inside a call, so state is stored or copied before handlers run.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiAutomation.h"

namespace gw {

namespace {

// Raising max to min turns two rectangles that do not meet into an empty one instead of one with a
// negative size: 0..10 and 20..30 on an axis give 20..20.
Rect intersect(const Rect& a, const Rect& b) {
    Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    r.max = glm::max(r.max, r.min);
    return r;
}

// Takes all four corners because after a turn any of them can be the outermost. The result is
// axis-aligned, so for a turned rectangle it is larger than the rectangle itself.
Rect boundsOf(const Affine2& m, const Rect& r) {
    const Vec2 corners[4] = {m.apply(r.min), m.apply(Vec2(r.max.x, r.min.y)), m.apply(r.max),
                             m.apply(Vec2(r.min.x, r.max.y))};
    Rect b{corners[0], corners[0]};
    for (const Vec2& c : corners)
        b.min = glm::min(b.min, c), b.max = glm::max(b.max, c);
    return b;
}

// The outermost enabled canvas at or above the object: the root the layout starts from (an enabled
// canvas under another is laid out as part of it).
const Canvas* rootCanvasOf(const GameObject& object) {
    // The walk does not stop at the first canvas: each enabled one further up overwrites the last,
    // which leaves the outermost.
    const Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* c = t->gameObject().getComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

// A null object is inside nothing, so a press on empty space counts as outside the edited field in
// injectPointer.
bool isAncestorOrSelf(const GameObject& ancestor, const GameObject* object) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// Disabled and destroyed components do not count as handlers, so findHandler climbs past them.
template <class H> H* handlerOn(Component& c) {
    if (!c.isActiveAndEnabled() || c.isDestroyed()) return nullptr;
    return dynamic_cast<H*>(&c);
}

/// The nearest object from `from` upwards with a live component implementing H (that accepts).
template <class H, class Accept> GameObject* findHandler(GameObject* from, Accept accept) {
    // The first match hides the ones above it, and each handler kind is searched on its own. A
    // press on a label inside a button therefore climbs to the button for the click, and on to a
    // surrounding list for the drag if the button takes none.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (!o.activeInHierarchy()) continue;
        for (const auto& c : o.components())
            if (H* h = handlerOn<H>(*c); h && accept(*h)) return &o;
    }
    return nullptr;
}
template <class H> GameObject* findHandler(GameObject* from) {
    return findHandler<H>(from, [](H&) { return true; });
}

/// Calls `f` on every live H of the object. Handlers may change the scene, so the components are
/// collected first and each is checked again before its call.
template <class H, class F> void sendTo(const Ref<GameObject>& target, F f) {
    // A target that is gone or hidden by now gets no call, not even the up that would match its
    // down.
    GameObject* o = target.get();
    if (!o || !o->activeInHierarchy()) return;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : o->components())
        if (handlerOn<H>(*c)) receivers.push_back(c->ref());
    for (const auto& r : receivers)
        if (Component* c = r.get())
            if (H* h = handlerOn<H>(*c)) f(*h);
}

} // namespace

// A second call returns the installed system and adds no second pair of hooks. The world shares
// ownership of the system, and the automation target refers to that same object.
UiSystem& UiSystem::install(World& world) {
    if (auto* existing = world.service<UiSystem>()) return *existing;
    auto ui = std::make_shared<UiSystem>(world);
    UiSystem& ref = *ui;
    world.setService<UiSystem>(ui);
    world.setService<AutomationTarget>(std::make_shared<UiAutomation>(ref));
    return ref;
}

UiSystem* UiSystem::of(World& world) {
    return world.service<UiSystem>();
}

// The check comes first so that the path and the record are built only while a trace is being
// taken.
void UiSystem::reportText(GameObject& object, const std::string& text) {
    World& w = object.world();
    if (w.tracing()) w.trace({{"ev", "text"}, {"path", object.path()}, {"text", text}});
}

UiSystem::UiSystem(World& world) : world_(world), fonts_(&world.log()) {
    // Both hooks capture this, so the system must stay at one address; install creates it behind a
    // shared pointer that the world holds.
    hook_ = world_.addHook(Phase::Input, HookOrder::Ui, [this] { takeInput(); });
    // Panels open and close during the frame: the focus is checked again before anything is drawn.
    lateHook_ = world_.addHook(Phase::LateUpdate, HookOrder::Ui, [this] { navigator_.validate(); });
}

UiSystem::~UiSystem() = default; // the world's hooks go with the world, which owns this service

// Adding a canvas twice has no effect. The order of adding matters: it decides between canvases of
// equal sortOrder in layout().
void UiSystem::addCanvas(Canvas& canvas) {
    for (const auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.push_back(canvas.ref<Canvas>());
}

// Also sweeps out references whose canvas no longer exists.
void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

// Fills elements_ from back to front: lower sortOrder first and, within a canvas, each object
// before its children. topmostAt depends on that order.
void UiSystem::layout() {
    elements_.clear();
    std::vector<Canvas*> roots;
    for (const auto& ref : canvases_) {
        Canvas* c = ref.get();
        // A canvas under another enabled one is reached by its root's visit; taking it as a root
        // as well would list its objects twice.
        if (c && c->isActiveAndEnabled() && rootCanvasOf(c->gameObject()) == c) roots.push_back(c);
    }
    // The sort must be stable so that canvases with equal sortOrder keep the order they were added
    // in, the later one on top.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    const Rect screenRect{Vec2(0.0f), screen_};
    for (Canvas* c : roots) {
        // The root rectangle is in canvas units and toScreen brings it back to pixels: a 1920x1080
        // screen at scale 2 gives a 960x540 root, and its corner (960, 540) maps to (1920, 1080).
        const float scale = RectLayout::canvasScale(screen_, c->referenceResolution, c->matchWidthOrHeight);
        const Affine2 toScreen{Vec2(scale, 0.0f), Vec2(0.0f, scale), Vec2(0.0f)};
        visit(c->gameObject(), Rect{Vec2(0.0f), screen_ / scale}, toScreen, screenRect, scale, true);
    }
}

// Works down the tree, handing each child its parent's rectangle, transform and clip. An inactive
// object ends the walk for its whole subtree.
void UiSystem::visit(GameObject& object, const Rect& parentRect, const Affine2& parentToScreen,
                     const Rect& clip, float scale, bool isRoot) {
    if (!object.activeInHierarchy()) return;
    UiElement e;
    e.object = &object;
    e.canvasScale = scale;
    e.clip = clip;
    RectTransform* rect = nullptr;
    bool clips = false;
    for (const auto& c : object.components()) {
        UiComponent* u = asUi(*c);
        if (!u || u->isDestroyed()) continue;
        const UiRole role = u->uiRole();
        // Handled before the enabled test below, so a disabled RectTransform still places its
        // object.
        if (role == UiRole::Rect) {
            rect = static_cast<RectTransform*>(u);
            continue;
        }
        if (!u->isActiveAndEnabled()) continue;
        // The first enabled graphic and the first enabled control of an object win, while one
        // component is enough to make it block pointers or clip its children.
        if (role == UiRole::Graphic && !e.graphic) e.graphic = static_cast<Graphic*>(u);
        if (role == UiRole::Control && !e.selectable) e.selectable = u->asSelectable();
        e.blocksPointer = e.blocksPointer || u->blocksPointer();
        clips = clips || u->clipsChildren();
    }
    // A root canvas fills the screen: its own RectTransform, if it has one, is not used.
    if (isRoot) {
        e.local = parentRect;
        e.toScreen = parentToScreen;
    } else if (rect) {
        const RectPlacement p = RectLayout::place(parentRect, rect->anchorMin, rect->anchorMax, rect->pivot,
                                                  rect->anchoredPosition, rect->sizeDelta);
        const Transform& t = object.transform();
        const Quat q = t.localRotation();
        // A w this close to 1 means a turn of less than about 0.06 degrees, which is taken as
        // none, so unturned objects skip the conversion to angles.
        const float turn = (q.w >= 1.0f - 1e-7f) ? 0.0f : toEuler(q).z;
        const Vec3 s = t.localScale();
        e.local = p.local;
        // Only the turn about z and the x and y scale take part. The origin of the object's own
        // frame sits at its pivot, so it turns and scales around that point.
        e.toScreen = parentToScreen * Affine2::trs(p.pivotInParent, turn, Vec2(s.x, s.y));
    } else {
        // An object without a rectangle of its own (a grouping node) takes its parent's.
        e.local = parentRect;
        e.toScreen = parentToScreen;
    }
    // A scale of zero on an axis leaves no inverse. The element stays in the list, but the hit
    // test passes over it because a screen point cannot be mapped back.
    e.invertible = e.toScreen.inverse(e.fromScreen);
    // A clipping object narrows the clip of its children and keeps the inherited one for itself.
    // Nested clips intersect, so a child's clip is never larger than its parent's.
    const Rect childClip = clips ? intersect(clip, boundsOf(e.toScreen, e.local)) : clip;
    const Rect local = e.local;
    const Affine2 toScreen = e.toScreen;
    // Added before the children are visited, so they come later in the list and lie on top of it.
    elements_.push_back(e);
    for (Transform* child : object.transform().children())
        visit(child->gameObject(), local, toScreen, childClip, scale, false);
}

// Gives the screen pixels per unit of the object's own frame without running layout(); 0 when no
// enabled canvas is above it.
float UiSystem::pixelsPerUnit(const GameObject& object) const {
    // Each object under the root canvas with a rectangle of its own scales its frame (a turn does not
    // change the area); the root's own transform is not part of the layout.
    const Canvas* root = rootCanvasOf(object);
    if (!root) return 0.0f;
    float area = 1.0f;
    // The walk ends because the root is the object itself or one of its ancestors. The square root
    // of the area averages uneven scales: (2, 2) gives 2 and (2, 0.5) gives 1, each then
    // multiplied by the canvas scale.
    for (const Transform* t = &object.transform(); &t->gameObject() != &root->gameObject(); t = t->parent())
        if (t->gameObject().getComponent<RectTransform>())
            area *= std::abs(t->localScale().x * t->localScale().y);
    const float scale = RectLayout::canvasScale(screen_, root->referenceResolution, root->matchWidthOrHeight);
    return scale * std::sqrt(area);
}

// Remembers for each concrete type whether it is a UiComponent, so the dynamic_cast runs once per
// type and not for each component in each layout. Types that are not UI are remembered too, as
// false.
UiComponent* UiSystem::asUi(Component& c) {
    const std::type_info* type = &typeid(c);
    for (const auto& [t, isUi] : uiTypes_)
        if (t == type) return isUi ? static_cast<UiComponent*>(&c) : nullptr;
    auto* u = dynamic_cast<UiComponent*>(&c);
    uiTypes_.emplace_back(type, u != nullptr);
    return u;
}

// Lays out afresh so that the answer fits the scene as it is now, and returns a copy because the
// next layout clears the list. Empty when the object is inactive or under no active canvas.
std::optional<UiElement> UiSystem::elementOf(const GameObject& object) {
    layout();
    for (const UiElement& e : elements_)
        if (e.object == &object) return e;
    return std::nullopt;
}

// In screen pixels and axis-aligned, where localRectOf gives the rectangle in the object's own
// frame before any turn or scale.
std::optional<Rect> UiSystem::screenRectOf(const GameObject& object) {
    auto e = elementOf(object);
    if (!e) return std::nullopt;
    return boundsOf(e->toScreen, e->local);
}

std::optional<Rect> UiSystem::localRectOf(const GameObject& object) {
    auto e = elementOf(object);
    if (!e) return std::nullopt;
    return e->local;
}

// The centre of the rectangle, which is not the pivot unless the pivot is in the middle.
std::optional<Vec2> UiSystem::screenPointOf(const GameObject& object) {
    auto e = elementOf(object);
    if (!e) return std::nullopt;
    return e->toScreen.apply(e->local.center());
}

std::optional<Vec2> UiSystem::screenToLocal(const GameObject& object, Vec2 screen) {
    auto e = elementOf(object);
    if (!e || !e->invertible) return std::nullopt;
    return e->fromScreen.apply(screen);
}

std::optional<Vec2> UiSystem::localToScreen(const GameObject& object, Vec2 local) {
    auto e = elementOf(object);
    if (!e) return std::nullopt;
    return e->toScreen.apply(local);
}

// Tests the object's own rectangle and clip and ignores whatever lies over it; hitTest is the one
// that respects covering.
bool UiSystem::objectContainsScreenPoint(const GameObject& object, Vec2 screen) {
    auto e = elementOf(object);
    return e && e->invertible && e->clip.contains(screen) && e->local.contains(e->fromScreen.apply(screen));
}

GameObject* UiSystem::hitTest(Vec2 screen) {
    layout();
    return topmostAt(screen);
}

// Reads the list from the end, so the element painted last is tried first. It uses elements_ as
// they stand, so layout() has to run before it. The point is tested in the element's own frame,
// which keeps the test exact for turned rectangles.
GameObject* UiSystem::topmostAt(Vec2 screen) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const UiElement& e = *it;
        if (!e.blocksPointer || !e.invertible || !e.clip.contains(screen)) continue;
        if (e.local.contains(e.fromScreen.apply(screen))) return e.object;
    }
    return nullptr;
}

// Leaves delta at its default; injectPointer fills it in for onDrag.
PointerEventData UiSystem::eventFor(int id, const PointerState& s) const {
    PointerEventData e;
    e.pointerId = id;
    e.position = s.position;
    e.pressPosition = s.pressPosition;
    return e;
}

void UiSystem::injectPointer(int id, PointerPhase phase, Vec2 screen) {
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
    if (phase != PointerPhase::Up && !FocusNavigator::ownsPointer(id)) navigator_.pointerUsed();
    if (phase == PointerPhase::Down) {
        if (pointers_.count(id)) endPointer(id, false); // a lost release: the old press ends first
        // The mouse, or a finger that lands while no other is down, becomes the primary pointer; a
        // second finger does not. This has to run before the new entry goes into pointers_, or the
        // map would not be empty for the first finger.
        if (primary_ == kNoPointer && (id == kMousePointer || pointers_.empty())) {
            primary_ = id;
            primaryDownFrame_ = world_.time().frameCount();
        }
        GameObject* hit = hitTest(screen);
        // A press outside the field and its children ends the edit, and does so before the down
        // handlers run.
        if (InputField* f = focusedField(); f && !isAncestorOrSelf(f->gameObject(), hit)) f->endEdit();
        PointerState s;
        s.position = s.pressPosition = s.lastDragPosition = screen;
        if (hit) {
            s.hit = hit->ref();
            // Three separate searches, so the receivers can differ: on a button in a scrolling
            // list, press and click can be the button while drag is the list.
            if (GameObject* o = findHandler<PointerDownHandler>(hit)) s.press = o->ref();
            if (GameObject* o = findHandler<PointerClickHandler>(hit)) s.click = o->ref();
            if (GameObject* o = findHandler<DragHandler>(hit, [](DragHandler& h) { return h.acceptsDrag(); }))
                s.drag = o->ref();
        }
        // Stored before the handlers are called, so that one asking about this pointer, or
        // cancelling it, finds it pressed.
        pointers_[id] = s;
        const PointerEventData e = eventFor(id, s);
        sendTo<PointerDownHandler>(s.press, [&](PointerDownHandler& h) { h.onPointerDown(e); });
        return;
    }
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return; // moves of a pointer that is not pressed change nothing
    if (phase == PointerPhase::Up) {
        // Set first because endPointer decides on the tap by where the pointer lifts.
        it->second.position = screen;
        endPointer(id, true);
        return;
    }
    // Move.
    PointerState& s = it->second;
    s.position = screen;
    if (!s.drag) return;
    if (!s.dragging) {
        bool threshold = true;
        // The threshold applies only if every live drag handler of the target wants it. With a
        // threshold of 10, a pointer 6 away from its press waits and one 10 away starts the drag;
        // without it, the first movement does.
        sendTo<DragHandler>(s.drag, [&](DragHandler& h) { threshold = threshold && h.usesDragThreshold(); });
        const float moved = glm::length(screen - s.pressPosition);
        if (moved <= 0.0f || (threshold && moved < dragThreshold)) return;
        s.dragging = true;
        // The first onDrag thus carries the whole way from the press: pressed at x 100 and started
        // at 112, its delta is 12.
        s.lastDragPosition = s.pressPosition;
        // A press that becomes a drag of some other control is no longer a press or a tap.
        if (s.press && s.press != s.drag) {
            const PointerEventData e = eventFor(id, s);
            // The press is cleared before the up goes out, so endPointer does not send a second
            // one when the pointer lifts.
            const Ref<GameObject> press = s.press;
            s.press.reset();
            sendTo<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(e); });
        }
        // If one object takes both the click and the drag, the tap stays possible, and lifting
        // over it still sends a click.
        if (s.click != s.drag) s.eligibleForClick = false;
        const PointerEventData e = eventFor(id, s);
        sendTo<DragHandler>(s.drag, [&](DragHandler& h) { h.onBeginDrag(e); });
    }
    auto again = pointers_.find(id); // handlers may have pressed or released pointers
    if (again == pointers_.end()) return;
    PointerState& st = again->second;
    PointerEventData e = eventFor(id, st);
    e.delta = st.position - st.lastDragPosition;
    if (e.delta == Vec2(0.0f)) return;
    // Moved on before onDrag runs, so a move injected from inside the handler does not count this
    // distance again.
    st.lastDragPosition = st.position;
    const Ref<GameObject> drag = st.drag;
    sendTo<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(e); });
}

// Ends a press in a fixed order: up, then click, then end of drag. An unknown id does nothing.
void UiSystem::endPointer(int id, bool allowClick) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler is called, so a handler sees the pointer as released,
    // and ending it again from there does nothing.
    const PointerState s = it->second;
    pointers_.erase(it);
    // Another finger still held down is not promoted; the next primary pointer is chosen at a
    // later Down.
    if (id == primary_) {
        primary_ = kNoPointer;
        primaryUpFrame_ = world_.time().frameCount();
    }
    // A press held by automation is forgotten however its pointer ends, so a later release()
    // reports that it is not pressed.
    std::erase_if(automationPresses_, [&](const auto& p) { return p.second == id; });
    const PointerEventData e = eventFor(id, s);
    sendTo<PointerUpHandler>(s.press, [&](PointerUpHandler& h) { h.onPointerUp(e); });
    // The hit test lays out again, so it sees what the up handlers changed. It compares handler
    // objects, not the exact element hit, so sliding from a button's label to its edge is still a
    // tap.
    if (allowClick && s.eligibleForClick && s.click) {
        // A tap counts where the finger lifts over the same control it pressed.
        if (findHandler<PointerClickHandler>(hitTest(s.position)) == s.click.get())
            sendTo<PointerClickHandler>(s.click, [&](PointerClickHandler& h) { h.onPointerClick(e); });
    }
    if (s.dragging) sendTo<DragHandler>(s.drag, [&](DragHandler& h) { h.onEndDrag(e); });
}

// The up and the end of a drag are still sent, so controls can let go, but no click.
void UiSystem::cancelPointer(int id) {
    layout();
    endPointer(id, false);
}

// Tells whether the press began on the UI, not where the pointer is now. A pointer that is not
// pressed gives false.
bool UiSystem::pointerIsOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.hit;
}

// Compares frame numbers, so the answer holds for the whole frame and nothing has to be reset
// afterwards.
bool UiSystem::primaryPressedThisFrame() const {
    return primaryDownFrame_ == world_.time().frameCount();
}

bool UiSystem::primaryReleasedThisFrame() const {
    return primaryUpFrame_ == world_.time().frameCount();
}

void UiSystem::takeInput() {
    Input& input = world_.input();
    // Pointers go before keys, so a press that moves the focus decides which field gets this
    // frame's keys.
    for (const PointerEvent& raw : input.takePointerEvents())
        injectPointer(raw.pointerId, raw.phase, fromWindowPixels(raw.position));
    // Read before Enter can end the edit below, so that in that frame the navigator is still told
    // the keys are taken.
    const bool editing = focusedField() != nullptr;
    // The window's key-down events count every press; a script or a device that only sets the
    // key's state (headless) is one press in the frame it goes down.
    int backspaces = std::exchange(backspacePresses_, 0);
    // The presses were taken and zeroed above even with no field focused, so they are not replayed
    // into a field focused later.
    if (InputField* f = focusedField()) {
        if (backspaces == 0 && input.getKeyDown("backspace")) backspaces = 1;
        for (; backspaces > 0; --backspaces)
            f->backspace();
        if (input.getKeyDown("return") || input.getKeyDown("keypad enter")) f->endEdit();
    }
    navigator_.frame(editing || keysTaken_);
}

// --- keyboard ---

InputField* UiSystem::focusedField() const {
    // The cast relies on focus() storing an InputField here. A field that has been disabled or
    // hidden, or has dropped its own focus flag, counts as none.
    auto* f = static_cast<InputField*>(focused_.get());
    return f && f->focused() && f->isActiveAndEnabled() ? f : nullptr;
}

// Places the caret after the last character, in the frame of the field's label, and returns its
// bounds on screen.
std::optional<Rect> UiSystem::caretRect() {
    InputField* field = focusedField();
    if (!field) return std::nullopt;
    GameObject* label = field->textComponent.get();
    const Text* text = label ? label->getComponent<Text>() : nullptr;
    if (!text || !text->isActiveAndEnabled()) return std::nullopt;
    auto e = elementOf(*label);
    if (!e) return std::nullopt;
    float width = 0.0f;
    try {
        width = TextLayout::width(text->text(), *fonts_.font(text->font), float(text->fontSize));
    } catch (const std::exception&) {
        return std::nullopt; // no font at all: the text itself is not drawn either
    }
    const Rect& box = e->local;
    // The alignment counts row by row: 4 is column 1, row 1, the middle of the box. There a text
    // 80 wide puts the caret 40 right of the centre; left-aligned it would be 80 from the left
    // edge.
    const int column = int(text->alignment) % 3; // left, centre, right
    const int row = int(text->alignment) / 3;    // upper, middle, lower
    const float x = column == 0 ? box.min.x + width : column == 1 ? box.center().x + width * 0.5f : box.max.x;
    // For font size 20 in a box 40 high the caret is 24 high, in the middle row from 12 below the
    // centre to 12 above, and 2 wide. It is never higher than the box.
    const float height = std::min(float(text->fontSize) * 1.2f, box.size().y);
    const float top = row == 0 ? box.max.y : row == 1 ? box.center().y + height * 0.5f : box.min.y + height;
    const float half = std::max(1.0f, float(text->fontSize) * 0.05f);
    // Text wider than the box keeps its caret at the right edge instead of beyond it.
    const Rect local{Vec2(std::min(x, box.max.x) - half, top - height),
                     Vec2(std::min(x, box.max.x) + half, top)};
    return boundsOf(e->toScreen, local);
}

// The old field ends its edit while it is still the stored one; only then does the new one take
// its place.
void UiSystem::focus(InputField& field) {
    if (InputField* old = focusedField(); old && old != &field) old->endEdit();
    focused_ = field.ref<Component>();
    field.setFocused(true);
}

// Checks who holds the focus, so a field that lost it to another cannot clear the new one's.
void UiSystem::clearFocus(InputField& field) {
    if (focused_.get() == &field) focused_.reset();
}

void UiSystem::typeText(const std::string& utf8) {
    if (InputField* f = focusedField()) f->type(utf8);
}

void UiSystem::backspace() {
    if (InputField* f = focusedField()) f->backspace();
}

void UiSystem::submit() {
    if (InputField* f = focusedField()) f->endEdit();
}

// --- automation ---

UiActionResult UiSystem::reach(GameObject& control, const char* action, Vec2& point) {
    // The checks run from the plainest cause to the last, so the message names the first thing
    // that keeps a pointer from the control.
    const std::string name = std::string(action) + " " + control.path();
    if (!control.activeInHierarchy()) return {false, name + ": the object is hidden"};
    auto e = elementOf(control);
    if (!e) return {false, name + ": the object is not on a canvas"};
    if (!e->invertible || e->local.size().x <= 0.0f || e->local.size().y <= 0.0f)
        return {false, name + ": the object has no area on screen"};
    // Set before the clip and cover checks because tap, press and drag go on with this point when
    // the control is merely covered.
    point = e->toScreen.apply(e->local.center());
    if (!e->clip.contains(point)) return {false, name + ": the object is scrolled out of view"};
    GameObject* hit = hitTest(point);
    if (!hit) return {false, name + ": nothing there catches pointers"};
    // A hit on a child, such as a button's label, counts as reaching the control, and so does a
    // hit on an ancestor that catches pointers for it.
    if (!isAncestorOrSelf(control, hit) && !isAncestorOrSelf(*hit, &control))
        return {false, name + ": covered by " + hit->path()};
    return {};
}

UiActionResult UiSystem::reachable(GameObject& control) {
    Vec2 p;
    return reach(control, "reach", p);
}

UiActionResult UiSystem::tap(GameObject& control) {
    Vec2 p;
    UiActionResult r = reach(control, "tap", p);
    // Depends on the wording of reach(): its "covered by" message lets the gesture go on, and
    // other failures stop it here. Change the two together.
    if (!r && r.message.find("covered by") == std::string::npos) return r;
    // A fresh id for each gesture keeps it apart from presses still held.
    const int id = nextAutomationPointer_++;
    injectPointer(id, PointerPhase::Down, p);
    injectPointer(id, PointerPhase::Up, p);
    return r; // a covered control: the tap went to what covers it, as a finger's would
}

UiActionResult UiSystem::press(GameObject& control) {
    Vec2 p;
    UiActionResult r = reach(control, "press", p);
    if (!r && r.message.find("covered by") == std::string::npos) return r;
    for (const auto& held : automationPresses_)
        if (held.first.get() == &control) return {false, "press " + control.path() + ": already pressed"};
    const int id = nextAutomationPointer_++;
    injectPointer(id, PointerPhase::Down, p);
    // Remembered until release() or anything else that ends this pointer.
    automationPresses_.emplace_back(control.ref(), id);
    return r;
}

UiActionResult UiSystem::release(GameObject& control) {
    for (const auto& held : automationPresses_) {
        if (held.first.get() != &control) continue;
        // Copied because the Up makes endPointer erase this entry; the loop has to return straight
        // after it and not step on.
        const int id = held.second;
        auto it = pointers_.find(id);
        const Vec2 p = it != pointers_.end() ? it->second.position : Vec2(0.0f);
        injectPointer(id, PointerPhase::Up, p);
        return {};
    }
    return {false, "release " + control.path() + ": not pressed"};
}

UiActionResult UiSystem::drag(GameObject& control, Vec2 delta, int steps) {
    Vec2 p;
    UiActionResult r = reach(control, "drag", p);
    if (!r && r.message.find("covered by") == std::string::npos) return r;
    // At least one Move is sent, since a Down and Up alone could not start a drag.
    steps = std::max(steps, 1);
    const int id = nextAutomationPointer_++;
    injectPointer(id, PointerPhase::Down, p);
    // Each point is computed from the start, not added up, so the last lands on the target: a
    // delta of 100 in 4 steps visits 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i)
        injectPointer(id, PointerPhase::Move, p + delta * (float(i) / float(steps)));
    injectPointer(id, PointerPhase::Up, p + delta);
    return r;
}

UiActionResult UiSystem::setSliderByDrag(Slider& slider, float value, bool hold) {
    GameObject& o = slider.gameObject();
    const std::string name = "slider " + o.path();
    if (!slider.interactable()) return {false, name + ": the slider is not interactable"};
    Vec2 start;
    GameObject& grip = slider.handleRect ? *slider.handleRect : o;
    // Stricter than tap and drag: a covered handle is a failure and no pointer is sent.
    UiActionResult r = reach(grip, "slider", start);
    if (!r) return {false, name + ": " + r.message};
    auto from = slider.screenPointForValue(slider.value());
    auto to = slider.screenPointForValue(value);
    if (!from || !to) return {false, name + ": the slider has no track on screen"};
    // Grab where the handle is and move by the distance between the two values along the track.
    const Vec2 end = start + (*to - *from);
    const int id = nextAutomationPointer_++;
    injectPointer(id, PointerPhase::Down, start);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        injectPointer(id, PointerPhase::Move, start + (end - start) * (float(i) / steps));
    // Held under the slider's own object, not its handle, so release() has to be given the slider.
    if (hold)
        automationPresses_.emplace_back(o.ref(), id);
    else
        injectPointer(id, PointerPhase::Up, end);
    return {};
}

// Takes the focus by a real tap, so a field that cannot be reached or does not react fails here as
// it would for a user. If it is covered, the tap has already gone to what covers it when the
// failure returns.
UiActionResult UiSystem::enterText(InputField& field, const std::string& text) {
    GameObject& o = field.gameObject();
    UiActionResult r = tap(o);
    if (!r) return {false, "text " + o.path() + ": " + r.message};
    if (focusedField() != &field) return {false, "text " + o.path() + ": the field did not take the focus"};
    // The old text is cleared first, so the new text replaces it and is not added to it.
    field.setText("");
    field.type(text);
    field.endEdit();
    return {};
}

} // namespace gw
