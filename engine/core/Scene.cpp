/*
 * Owns a world's objects and carries them and their components from creation to release.
 * Activation calls awake and onEnable and queues start; runUpdate empties that queue before the
 * updates, and the three frame phases pass over a component that has not started. Destruction goes
 * in steps: destroy marks and queues, flushDestroyed runs the teardown callbacks, and release
 * clears the raw pointer lists before it frees the owners in objects_. Callbacks can create,
 * disable or destroy while a phase list is being walked, so those lists use holes and registered
 * cursors to keep a running loop's place.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/DataError.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace gw {

Scene::Scene(World& world) : world_(world) {}

Scene::~Scene() {
    // Tear down without callbacks into a half-destroyed world: owners go, handles expire.
    components_.clear();
    for (auto& list : phaseLists_)
        list.entries.clear();
    pendingStart_.clear();
    roots_.clear();
    objects_.clear();
}

// Builds and links the object but runs no life cycle; the caller decides when activation happens.
// The reference stays valid when objects_ grows, because the vector moves the shared pointers and
// not the objects.
GameObject& Scene::make(std::string name, Transform* parent, bool constructing) {
    auto obj = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& o = *obj;
    o.self_ = obj;
    o.serial_ = nextSerial_++;
    o.underConstruction_ = constructing;
    objects_.push_back(std::move(obj));
    if (parent) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
    } else {
        roots_.push_back(&o.transform_);
    }
    return o;
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    GameObject& o = make(std::move(name), parent, false);
    o.refreshActive(true);
    return o;
}

// Constructions form a stack, and new objects go to the innermost one, so each call needs its own
// endConstruction or abandonConstruction.
void Scene::beginConstruction() {
    constructions_.emplace_back();
}

GameObject& Scene::createConstructed(std::string name, Transform* parent) {
    // With no construction open this is a plain creation, and the object activates before the
    // caller can fill in its data.
    if (constructions_.empty()) return createObject(std::move(name), parent);
    GameObject& o = make(std::move(name), parent, true);
    constructions_.back().push_back(&o);
    return o;
}

void Scene::endConstruction() {
    if (constructions_.empty()) return;
    // Taken off the stack before any activation, so a callback that opens or ends a construction
    // of its own does not touch this one.
    auto made = std::move(constructions_.back());
    constructions_.pop_back();
    // Activation runs top-down from each topmost new object, so parents wake before children.
    std::vector<GameObject*> topmost;
    for (auto* o : made) {
        Transform* p = o->transform_.parent();
        // A parent still under construction may belong to an enclosing construction; the object is
        // then not topmost here and waits for that one. The flags are cleared after this loop,
        // since clearing them earlier would make every new object look topmost.
        if (!p || !p->gameObject().underConstruction_) topmost.push_back(o);
    }
    for (auto* o : made)
        o->underConstruction_ = false;
    for (auto* o : topmost)
        o->refreshActive(true);
}

void Scene::abandonConstruction() {
    if (constructions_.empty()) return;
    auto made = std::move(constructions_.back());
    constructions_.pop_back();
    // Newest first, so each object leaves the end of its parent's list; one release for all of them.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        teardown(**it);
    release();
}

void Scene::addRoot(Transform& t) {
    roots_.push_back(&t);
}

void Scene::removeRoot(Transform& t) {
    // Searched from the end: objects are mostly removed newest first.
    auto it = std::find(roots_.rbegin(), roots_.rend(), &t);
    // A reverse iterator's base() is one past its element, so stepping on once first gives the
    // forward iterator to the element itself.
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

void Scene::registerComponent(Component& c) {
    // Orders only grow and are not reused, which is what lets the phase lists stay sorted and be
    // searched by binary search.
    c.order_ = nextComponentOrder_++;
    components_.push_back(&c);
}

void Scene::becameActiveAndEnabled(Component& c) {
    c.activeAndEnabled_ = true;
    // Bit i of phases_ stands for phaseLists_[i]: a value of 5 enlists the component for
    // fixedUpdate (bit 0) and lateUpdate (bit 2), but not update.
    for (std::size_t i = 0; i < phaseLists_.size(); ++i)
        if (c.phases_ & (1u << i)) enlist(phaseLists_[i], c);
}

void Scene::stoppedBeingActiveAndEnabled(Component& c) {
    c.activeAndEnabled_ = false;
    for (std::size_t i = 0; i < phaseLists_.size(); ++i)
        if (c.phases_ & (1u << i)) delist(phaseLists_[i], c);
}

void Scene::enlist(PhaseList& list, Component& c) {
    // New components register last, so this is nearly always an append.
    if (list.entries.empty() || list.entries.back().order < c.order_) {
        list.entries.push_back({c.order_, &c});
        return;
    }
    auto it = std::lower_bound(list.entries.begin(), list.entries.end(), c.order_,
                               [](const PhaseEntry& e, std::uint64_t o) { return e.order < o; });
    // The component's own hole may still be there if it stopped and resumed before a compaction.
    // Refilling it restores its place without shifting any entry, so the cursors need no change.
    if (it != list.entries.end() && it->order == c.order_) {
        if (!it->component) {
            it->component = &c;
            --list.holes;
        }
        return;
    }
    std::size_t at = static_cast<std::size_t>(it - list.entries.begin());
    list.entries.insert(it, {c.order_, &c});
    // A running loop keeps its place: what comes before it has had its turn this frame.
    for (auto* cursor : list.cursors)
        if (at <= *cursor) ++*cursor;
}

void Scene::delist(PhaseList& list, Component& c) {
    auto it = std::lower_bound(list.entries.begin(), list.entries.end(), c.order_,
                               [](const PhaseEntry& e, std::uint64_t o) { return e.order < o; });
    if (it == list.entries.end() || it->order != c.order_ || !it->component) return;
    it->component = nullptr;
    ++list.holes;
    // Compacts once more than half the entries are holes: 3 of 5 does, 2 of 5 does not. During a
    // loop the hole stays, and runPhase compacts when it ends.
    if (list.cursors.empty() && list.holes * 2 > list.entries.size()) compact(list);
}

void Scene::compact(PhaseList& list) {
    // Erasing shifts later entries down and would make a running loop skip some, so with nested
    // loops the compaction is left to the last one to finish.
    if (list.holes == 0 || !list.cursors.empty()) return;
    std::erase_if(list.entries, [](const PhaseEntry& e) { return !e.component; });
    list.holes = 0;
}

void Scene::queueStart(Component& c) {
    // A component switched off and on before its start is queued twice; runStarts checks started_
    // again, so start still runs once.
    if (!c.started_) pendingStart_.push_back(&c);
}

// One failing callback is logged and the others go on. Exceptions not derived from std::exception
// pass through to the caller.
void Scene::callSafely(Component& c, const char* what, void (Component::*fn)()) {
    try {
        (c.*fn)();
    } catch (const DataError& ex) {
        std::string type = c.typeInfo() ? c.typeInfo()->name : "component";
        world_.log().dataError(type + "." + what + " on " + c.gameObject().path() + ": " + ex.what());
    } catch (const std::exception& ex) {
        std::string type = c.typeInfo() ? c.typeInfo()->name : "component";
        world_.log().error(type + "." + what + " on " + c.gameObject().path() + " threw: " + ex.what());
    }
}

void Scene::componentActivated(Component& c) {
    if (c.destroyed_ || !c.owner_->activeInHierarchy_) return;
    if (!c.awoken_) {
        // Set before the call, so an awake that triggers activation again does not run a second
        // time.
        c.awoken_ = true;
        callSafely(c, "awake", &Component::awake);
        // awake may have destroyed the component or deactivated its object, so both conditions are
        // tested again before enabling.
        if (c.destroyed_ || !c.owner_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.activeAndEnabled_) {
        becameActiveAndEnabled(c);
        callSafely(c, "onEnable", &Component::onEnable);
        queueStart(c);
    }
}

void Scene::destroy(GameObject& object) {
    if (object.destroyed_) return;
    // The whole subtree is marked at once, so searches skip it for the rest of the frame, but only
    // the top object is queued because teardown reaches the children itself.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroyed_ = true;
        for (auto& c : o.components_)
            c->destroyed_ = true;
        for (auto* child : o.transform_.children())
            mark(child->gameObject());
    };
    mark(object);
    pendingDestroy_.push_back(&object);
}

void Scene::destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    pendingDestroyComponents_.push_back(&component);
}

void Scene::teardown(Component& c) {
    if (c.tornDown_) return;
    // Set first, so a callback that leads back here cannot run onDisable or onDestroy twice.
    c.tornDown_ = true;
    if (c.activeAndEnabled_) {
        stoppedBeingActiveAndEnabled(c);
        callSafely(c, "onDisable", &Component::onDisable);
    }
    // A component that never woke gets no onDestroy, which is how an abandoned construction stays
    // silent.
    if (c.awoken_) callSafely(c, "onDestroy", &Component::onDestroy);
    world_.routines().stopAll(c);
    world_.delayedCalls().cancel(c);
}

void Scene::teardown(GameObject& object) {
    if (object.removed_) return;
    object.removed_ = true;
    object.destroyed_ = true;
    // Works on a copy, since each child's teardown detaches it from this object's list. Children
    // go last to first, and before the object's own components.
    auto children = object.transform_.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        teardown((*it)->gameObject());
    for (auto& c : object.components_) {
        c->destroyed_ = true;
        teardown(*c);
    }
    world_.routines().stopAll(object);
    object.transform_.detachFromParent();
}

// Unlike destroy, this does not wait for the end of the frame; the reference must not be used
// after the call.
void Scene::destroyNow(GameObject& object) {
    teardown(object);
    release();
}

void Scene::release() {
    // Raw lists first, while every pointer in them is still valid; then the owners go.
    auto gone = [](const Component* c) { return !c || c->destroyed_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
    // Teardown has taken every destroyed component out of the per-frame lists; this makes sure no
    // list can keep one that is about to be freed.
    for (auto& list : phaseLists_) {
        for (auto& e : list.entries)
            if (e.component && e.component->destroyed_) {
                e.component = nullptr;
                ++list.holes;
            }
        compact(list);
    }
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone),
                        pendingStart_.end());
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        auto& comps = o->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return c->destroyed_; }),
                    comps.end());
    }
    // The dying objects move to a separate list first, so objects_ already holds just the
    // survivors, in creation order, when the destructors run.
    std::vector<std::shared_ptr<GameObject>> released;
    auto keep =
        std::stable_partition(objects_.begin(), objects_.end(), [](const auto& o) { return !o->destroyed_; });
    released.assign(std::make_move_iterator(keep), std::make_move_iterator(objects_.end()));
    objects_.erase(keep, objects_.end());
    released.clear();
}

void Scene::flushDestroyed() {
    if (pendingDestroy_.empty() && pendingDestroyComponents_.empty()) return;
    // Callbacks may ask for more destructions; they are carried out in the same flush.
    while (!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) {
        // Taken out before the loop, because teardown callbacks can append to the pending list
        // while it is being walked.
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto* c : comps)
            teardown(*c);
        auto list = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // Handles instead of raw pointers: a callback from one teardown may remove a later object
        // in the batch. An object already torn down with its parent is skipped through removed_.
        std::vector<Ref<GameObject>> refs;
        for (auto* o : list)
            refs.push_back(o->ref());
        for (auto& r : refs)
            if (auto* o = r.get(); o && !o->removed_) teardown(*o);
    }
    release();
}

void Scene::destroyAllExceptPersistent() {
    auto roots = roots_;
    // The mark is read on roots only, so a marked child under an unmarked root is destroyed with
    // it.
    for (auto* r : roots)
        if (!r->gameObject().dontDestroyOnLoad_) destroy(r->gameObject());
}

void Scene::destroyAll() {
    auto roots = roots_;
    for (auto* r : roots)
        destroy(r->gameObject());
}

namespace {
GameObject* findDepthFirst(const std::vector<Transform*>& level, std::string_view name, bool activeOnly) {
    for (auto* t : level) {
        GameObject& o = t->gameObject();
        if (o.isDestroyed()) continue;
        // An inactive object ends the search of its whole branch here, as nothing below it can be
        // active in the hierarchy.
        if (activeOnly && !o.activeInHierarchy()) continue;
        if (o.name() == name) return &o;
        if (auto* found = findDepthFirst(t->children(), name, activeOnly)) return found;
    }
    return nullptr;
}
} // namespace

GameObject* Scene::find(std::string_view path) const {
    // Tested before a single leading slash is stripped, otherwise "//Name" would look for a root
    // with an empty name.
    if (path.substr(0, 2) == "//") return findByName(path.substr(2), true);
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // "/Menu/Panel/Title" looks for a root "Menu" and then "Panel/Title" below it. Roots may share
    // a name, so a failed search under one goes on to the next.
    for (auto* r : roots_) {
        if (r->gameObject().isDestroyed() || r->gameObject().name() != rootName) continue;
        if (auto* t = r->find(rest)) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::findByName(std::string_view name, bool includeInactive) const {
    // Two passes, so an active match late in the hierarchy wins over an inactive one that comes
    // earlier.
    if (auto* o = findDepthFirst(roots_, name, true)) return o;
    return includeInactive ? findDepthFirst(roots_, name, false) : nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            // The walk cannot be stopped early, so the check on found keeps the first match from
            // being overwritten.
            if (!found && o.activeInHierarchy() && o.compareTag(tag)) found = &o;
        },
        false);
    return found;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject(
        [&](GameObject& o) {
            if (o.activeInHierarchy() && o.compareTag(tag)) out.push_back(&o);
        },
        false);
    return out;
}

void Scene::forEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
    std::function<void(const Transform&)> walk = [&](const Transform& t) {
        GameObject& o = t.gameObject();
        if (o.isDestroyed() || (!includeInactive && !o.activeInHierarchy())) return;
        visit(o);
        for (auto* c : t.children())
            walk(*c);
    };
    // Copied so that a visitor can add or remove roots without disturbing the loop; roots added
    // meanwhile are not visited.
    auto roots = roots_;
    for (auto* r : roots)
        walk(*r);
}

void Scene::runPhase(PhaseList& list, const char* what, void (Component::*fn)()) {
    std::size_t i = 0;
    // Registers the address of the loop index so that enlist can move it. It points into this
    // stack frame, so both ways out must unregister it.
    list.cursors.push_back(&i);
    try {
        for (; i < list.entries.size(); ++i) {
            Component* c = list.entries[i].component;
            // started_ keeps out a component created during this phase: it can be appended and
            // reached by the loop, but has to wait for runStarts.
            if (c && c->activeAndEnabled_ && c->started_ && !c->destroyed_) callSafely(*c, what, fn);
        }
    } catch (...) {
        list.cursors.erase(std::find(list.cursors.begin(), list.cursors.end(), &i));
        throw;
    }
    list.cursors.erase(std::find(list.cursors.begin(), list.cursors.end(), &i));
    compact(list);
}

void Scene::runFixedUpdate() {
    runPhase(phaseLists_[0], "fixedUpdate", &Component::fixedUpdate);
}

void Scene::runUpdate() {
    runStarts();
    runPhase(phaseLists_[1], "update", &Component::update);
}

void Scene::runStarts() {
    // First-frame callbacks run before any update of the frame, in the order the components woke.
    while (!pendingStart_.empty()) {
        // Each batch is moved out because start may activate more components; the outer loop picks
        // those up, so they also start before this frame's updates.
        auto starting = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto* c : starting) {
            // A component that is inactive now is dropped from the queue, and componentActivated
            // queues it again when it comes back.
            if (!c || c->started_ || !c->activeAndEnabled_ || c->destroyed_) continue;
            c->started_ = true;
            callSafely(*c, "start", &Component::start);
        }
    }
}

void Scene::runLateUpdate() {
    runPhase(phaseLists_[2], "lateUpdate", &Component::lateUpdate);
}

void Scene::broadcastApplicationPause(bool paused) {
    // The count is fixed up front, so components registered by a callback are not told. Unlike the
    // phases, this also reaches components that have not started.
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->activeAndEnabled_ && !c->destroyed_) {
            try {
                c->onApplicationPause(paused);
            } catch (const std::exception& ex) {
                world_.log().error(std::string("onApplicationPause threw: ") + ex.what());
            }
        }
    }
}

} // namespace gw
