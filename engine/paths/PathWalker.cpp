/*
 * Moves an object along the waypoints frame by frame. StartMove picks the first waypoint, and
 * update then spends a distance budget of speed times frame time on the legs, calling
 * reachAndAdvance at each waypoint it gets to. That method moves the cursor on and raises the
 * waypoint's events, which may themselves stop, pause or restart the walk. The generation counter
 * reveals a stop or restart, and paused_ a pause, so an outdated walk goes no further.
 */
#include "engine/paths/PathWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace gw {

void PathWalker::start() {
    if (onStart) StartMove();
}

void PathWalker::StartMove() {
    WaypointPath* p = path.get();
    ++generation_;
    paused_ = false;
    pauseLeft_ = 0.0f;
    if (!p || p->waypointCount() == 0) {
        moving_ = false;
        world().log().warning("PathWalker on " + gameObject().path() + " has no waypoints to walk");
        return;
    }
    // A start index outside the path is pulled to its nearest end: 9 on a path of 4 waypoints
    // starts at 3.
    int first = std::clamp(startPoint, 0, p->waypointCount() - 1);
    cursor_.reset(first);
    moving_ = true;
    if (moveToPath) {
        approaching_ = true;
        return;
    }
    // Placed at the start waypoint, the object raises that waypoint's events here, inside
    // StartMove, not in the next update.
    approaching_ = false;
    transform().setPosition(p->waypoint(first));
    reachAndAdvance();
}

void PathWalker::Stop() {
    ++generation_;
    moving_ = false;
    paused_ = false;
    approaching_ = false;
}

void PathWalker::Pause(float seconds) {
    if (!moving_) return;
    paused_ = true;
    pauseLeft_ = seconds > 0.0f ? seconds : 0.0f;
}

void PathWalker::Resume() {
    paused_ = false;
    pauseLeft_ = 0.0f;
}

void PathWalker::arrive(int index) {
    if (index >= 0 && index < static_cast<int>(events.size()))
        events[static_cast<std::size_t>(index)].invoke({}, &world().log());
}

// Yaw is measured from +Z towards +X, so moving along +X gives 90 degrees. The sign of y is
// turned, so climbing gives a negative pitch. A leg of almost no length keeps the old rotation, as
// normalising it would divide by nearly zero.
void PathWalker::face(Vec3 d) {
    if (!orientToPath || glm::length(d) < 1e-6f) return;
    Vec3 f = glm::normalize(d);
    float yaw = glm::degrees(std::atan2(f.x, f.z));
    float pitch = glm::degrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f)));
    transform().setRotation(fromEuler({pitch, yaw, 0.0f}));
}

bool PathWalker::reachAndAdvance() {
    WaypointPath* p = path.get();
    int count = p->waypointCount();
    int gen = generation_;
    // The cursor moves on before the events run, so that a pause at this waypoint resumes towards the
    // next one and the events are not raised twice.
    for (int hops = 0; hops < 2; ++hops) {
        int reached = cursor_.index();
        WaypointCursor::Step step = cursor_.advance(count, loopType, closeLoop);
        arrive(reached);
        if (gen != generation_) return false; // an event restarted or stopped the walk
        if (step == WaypointCursor::Step::End) {
            moving_ = false;
            return false;
        }
        if (!moving_ || paused_) return false;
        // After a jump the second pass handles the first waypoint: on 3 waypoints, reaching 2
        // raises its events, then the object is placed at 0, raises those and heads for 1.
        if (step != WaypointCursor::Step::Jump) return true;
        transform().setPosition(p->waypoint(cursor_.index())); // an open loop starts over
    }
    return true;
}

void PathWalker::update() {
    WaypointPath* p = path.get();
    if (!moving_ || !p) return;
    float dt = time().deltaTime();
    if (paused_) {
        if (pauseLeft_ <= 0.0f) return; // until resumed
        // With 0.01 s left and a frame of 0.016 s this gives -0.006, so 0.006 s remain for
        // walking.
        pauseLeft_ -= dt;
        if (pauseLeft_ > 0.0f) return;
        // The pause is over; the rest of this frame goes to walking.
        dt = -pauseLeft_;
        paused_ = false;
        pauseLeft_ = 0.0f;
    }
    int count = p->waypointCount();
    // Waypoints at the same spot use up no budget, so the guard bounds the loop: 16 passes for 3
    // waypoints.
    float budget = speed * dt;
    // Several waypoints may be passed in one frame; each raises its events in order.
    for (int guard = 0; budget > 0.0f && guard < 4 * count + 4; ++guard) {
        Vec3 here = transform().position();
        Vec3 leg = p->waypoint(cursor_.index()) - here;
        float d = glm::length(leg);
        if (d > budget) {
            transform().setPosition(here + leg * (budget / d));
            face(leg);
            return;
        }
        transform().setPosition(here + leg);
        face(leg);
        budget -= d;
        approaching_ = false;
        if (!reachAndAdvance()) return;
    }
}

void PathWalker::reflect(TypeBuilder<PathWalker>& t) {
    t.name("PathWalker");
    t.field("path", &PathWalker::path);
    t.field("speed", &PathWalker::speed);
    t.field("onStart", &PathWalker::onStart);
    t.field("moveToPath", &PathWalker::moveToPath);
    t.field("loopType", &PathWalker::loopType);
    t.field("closeLoop", &PathWalker::closeLoop);
    t.field("orientToPath", &PathWalker::orientToPath);
    t.field("startPoint", &PathWalker::startPoint);
    t.field("events", &PathWalker::events);
    t.op("StartMove", &PathWalker::StartMove);
    t.op("Stop", &PathWalker::Stop);
    t.op("Pause", &PathWalker::Pause);
    t.op("Resume", &PathWalker::Resume);
    t.op("SetSpeed", &PathWalker::SetSpeed);
    t.op("SetLoopType", &PathWalker::SetLoopType);
    t.op("SetCloseLoop", &PathWalker::SetCloseLoop);
    t.op("SetMoveToPath", &PathWalker::SetMoveToPath);
}

} // namespace gw
