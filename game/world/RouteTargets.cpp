/*
 * Turns the listed objects and the group's children into one table at the start, then each frame
 * marks the finished entries, picks the next target and hands it to the GPS line. start fills the
 * table through add; update asks finished first and choose after it. An entry once done stays
 * done, even if its object is shown again, and the last choice is remembered so that choose can
 * favour it.
 */
#include "game/world/RouteTargets.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/world/GpsHandler.h"

namespace gw {

namespace {
bool isOn(const Collider& c) {
    return c.isTrigger() && c.enabled() && c.gameObject().activeInHierarchy();
}
} // namespace

void RouteTargets::start() {
    for (const Ref<GameObject>& t : targets)
        if (t) add(*t, true);
    if (group)
        for (Transform* child : group->transform().children())
            add(child->gameObject(), false);
}

void RouteTargets::add(GameObject& object, bool ordered) {
    Target t;
    t.object = object.ref();
    t.ordered = ordered;
    // Only triggers that are on now are watched, so one that starts off cannot count as work done;
    // with none, the target ends only when its object is hidden or gone.
    for (Collider* c : object.getComponentsInChildren<Collider>())
        if (isOn(*c)) t.triggers.push_back(c->ref<Collider>());
    // The marker stands beside the target rather than under it: a target's own turn or scale is not
    // the marker's, and the marker must stay when the target hides itself.
    if (marker && object.activeInHierarchy()) {
        GameObject& m = marker.source->instantiate(world(), &transform());
        m.transform().setPosition(object.transform().position());
        t.marker = m.ref();
    }
    targets_.push_back(std::move(t));
}

bool RouteTargets::finished(const Target& t) {
    if (!t.object || !t.object->activeInHierarchy()) return true;
    for (const Ref<Collider>& c : t.triggers)
        if (!c || !isOn(*c)) return true;
    return false;
}

void RouteTargets::update() {
    for (Target& t : targets_) {
        if (t.done || !finished(t)) continue;
        t.done = true;
        if (t.marker) t.marker->setActive(false);
    }
    GameObject* next = choose();
    current_ = next ? next->ref() : Ref<GameObject>();
    GpsHandler* gps = GpsHandler::instance.get();
    // With all targets done next is null, and the GPS keeps the target it had.
    if (gps && next && gps->target.get() != next) gps->target = next->ref();
}

GameObject* RouteTargets::choose() {
    for (const Target& t : targets_)
        if (t.ordered && !t.done) return t.object.get();
    // The nearest of the rest, measured from where the route starts.
    GpsHandler* gps = GpsHandler::instance.get();
    GameObject* from = gps ? gps->From.get() : nullptr;
    GameObject* best = nullptr;
    // -1 means the current target is done or none is chosen yet. With a margin of 2 and the
    // current target 10 away, another at 9 is not near enough (9 > 8), while one at 8 takes over.
    float bestDistance = 0.0f, currentDistance = -1.0f;
    for (const Target& t : targets_) {
        if (t.done) continue;
        // Used unchecked below: update has just marked entries whose object is gone as done.
        GameObject* o = t.object.get();
        float d = from ? groundDistance(from->transform().position(), o->transform().position()) : 0.0f;
        if (o == current_.get()) currentDistance = d;
        if (!best || d < bestDistance) best = o, bestDistance = d;
    }
    // The line stays on its target until another one is clearly nearer.
    if (currentDistance >= 0.0f && bestDistance > currentDistance - switchMargin) return current_.get();
    return best;
}

GameObject* RouteTargets::markerOf(const GameObject& target) const {
    for (const Target& t : targets_)
        if (t.object.get() == &target) return t.marker.get();
    return nullptr;
}

int RouteTargets::targetsLeft() const {
    int left = 0;
    for (const Target& t : targets_)
        if (!t.done) ++left;
    return left;
}

void RouteTargets::reflect(TypeBuilder<RouteTargets>& t) {
    t.name("RouteTargets");
    t.field("targets", &RouteTargets::targets);
    t.field("group", &RouteTargets::group);
    t.field("marker", &RouteTargets::marker);
    t.field("switchMargin", &RouteTargets::switchMargin);
}

} // namespace gw
