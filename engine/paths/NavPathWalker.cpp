/*
 * Leads a NavMeshAgent along a WaypointPath, one waypoint at a time. StartMove() places the cursor
 * and sends the agent off; update() watches for arrival, reachAndAdvance() fires the waypoint's
 * event and moves the cursor, and headFor() sets the next destination. Event handlers may call
 * back into the walker, so StartMove() and Stop() change generation_ to tell code further up the
 * stack that its run is over.
 */
#include "engine/paths/NavPathWalker.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

namespace gw {

NavMeshAgent* NavPathWalker::agent() const {
    return getComponent<NavMeshAgent>();
}

void NavPathWalker::start() {
    if (onStart) StartMove();
}

void NavPathWalker::SetSpeed(float s) {
    speed = s;
    if (auto* a = agent()) a->speed = s;
}

void NavPathWalker::headFor(int index) {
    if (auto* a = agent()) {
        a->speed = speed;
        // Passes on a pause made by an event handler, so the new destination does not set the
        // agent moving again.
        a->setIsStopped(paused_);
        a->setDestination(path->waypoint(index));
    }
}

void NavPathWalker::StartMove() {
    ++generation_;
    paused_ = false;
    pauseLeft_ = 0.0f;
    WaypointPath* p = path.get();
    NavMeshAgent* a = agent();
    if (!p || p->waypointCount() == 0 || !a) {
        moving_ = false;
        world().log().warning("NavPathWalker on " + gameObject().path() +
                              (a ? " has no waypoints to walk" : " needs a NavMeshAgent on its object"));
        return;
    }
    // The check above guarantees a waypoint, which keeps the clamp range valid. A startPoint of 9
    // on a path of 4 becomes 3.
    cursor_.reset(std::clamp(startPoint, 0, p->waypointCount() - 1));
    moving_ = true;
    if (!moveToPath) {
        a->warp(p->waypoint(cursor_.index()));
        // Warping onto the start counts as reaching it: its event fires and the walk heads for the
        // next waypoint.
        if (!reachAndAdvance()) return;
    }
    headFor(cursor_.index());
}

void NavPathWalker::Stop() {
    ++generation_;
    moving_ = false;
    paused_ = false;
    if (auto* a = agent()) a->resetPath();
}

void NavPathWalker::Pause(float seconds) {
    if (!moving_) return;
    paused_ = true;
    // Zero or less means no time limit: update() then waits for Resume().
    pauseLeft_ = seconds > 0.0f ? seconds : 0.0f;
    if (auto* a = agent()) a->setIsStopped(true);
}

void NavPathWalker::Resume() {
    paused_ = false;
    pauseLeft_ = 0.0f;
    if (auto* a = agent()) a->setIsStopped(false);
}

bool NavPathWalker::reachAndAdvance() {
    int count = path->waypointCount();
    int gen = generation_;
    // A jump warps the agent onto another waypoint, which is then reached in the second pass. The
    // limit of two keeps a path that jumps at every step from looping forever.
    for (int hops = 0; hops < 2; ++hops) {
        int reached = cursor_.index();
        // Advanced before the event fires, so a handler that calls StartMove() leaves its freshly
        // reset cursor untouched.
        WaypointCursor::Step step = cursor_.advance(count, loopType, closeLoop);
        // `events` may be shorter than the path; waypoints beyond its end have no event.
        if (reached >= 0 && reached < static_cast<int>(events.size()))
            events[static_cast<std::size_t>(reached)].invoke({}, &world().log());
        if (gen != generation_) return false;
        if (step == WaypointCursor::Step::End) {
            moving_ = false;
            return false;
        }
        if (!moving_) return false;
        if (step != WaypointCursor::Step::Jump) return true;
        if (auto* a = agent()) a->warp(path->waypoint(cursor_.index()));
    }
    return true;
}

void NavPathWalker::update() {
    NavMeshAgent* a = agent();
    if (!moving_ || !path || !a) return;
    if (paused_) {
        if (pauseLeft_ <= 0.0f) return;
        pauseLeft_ -= time().deltaTime();
        if (pauseLeft_ > 0.0f) return;
        Resume();
    }
    // Until a path exists there is no remaining distance to judge arrival by.
    if (a->pathPending() || !a->hasPath()) return;
    // With stoppingDistance 0.2 and reachDistance 0.3, the waypoint counts as reached at 0.5.
    if (a->remainingDistance() > a->stoppingDistance + reachDistance) return;
    int gen = generation_;
    if (reachAndAdvance() && gen == generation_) headFor(cursor_.index());
}

void NavPathWalker::reflect(TypeBuilder<NavPathWalker>& t) {
    t.name("NavPathWalker");
    // The cursor, pause and generation are not registered: they are running state that StartMove()
    // sets up.
    t.field("path", &NavPathWalker::path);
    t.field("speed", &NavPathWalker::speed);
    t.field("onStart", &NavPathWalker::onStart);
    t.field("moveToPath", &NavPathWalker::moveToPath);
    t.field("loopType", &NavPathWalker::loopType);
    t.field("closeLoop", &NavPathWalker::closeLoop);
    t.field("startPoint", &NavPathWalker::startPoint);
    t.field("reachDistance", &NavPathWalker::reachDistance);
    t.field("events", &NavPathWalker::events);
    t.op("StartMove", &NavPathWalker::StartMove);
    t.op("Stop", &NavPathWalker::Stop);
    t.op("Pause", &NavPathWalker::Pause);
    t.op("Resume", &NavPathWalker::Resume);
    t.op("SetSpeed", &NavPathWalker::SetSpeed);
    t.op("SetMoveToPath", &NavPathWalker::SetMoveToPath);
    t.op("SetLoopType", &NavPathWalker::SetLoopType);
    t.op("SetCloseLoop", &NavPathWalker::SetCloseLoop);
}

} // namespace gw
