/*
 * Picks the next waypoint index, remembering the ping-pong direction and the closing leg between
 * calls.
 */
#include "engine/paths/WaypointCursor.h"

namespace gw {

WaypointCursor::Step WaypointCursor::advance(int count, PathLoopType loop, bool closeLoop) {
    if (count <= 1 || closing_) return Step::End;
    if (loop == PathLoopType::PingPong) {
        int next = index_ + (forward_ ? 1 : -1);
        // With 3 waypoints, going forward from 2 gives 3, so it turns and goes to 1.
        if (next < 0 || next >= count) {
            forward_ = !forward_;
            next = index_ + (forward_ ? 1 : -1);
        }
        index_ = next;
        return Step::Next;
    }
    if (index_ + 1 < count) {
        ++index_;
        return Step::Next;
    }
    if (loop == PathLoopType::None) {
        if (!closeLoop) return Step::End;
        closing_ = true;
        index_ = 0;
        return Step::Next;
    }
    index_ = 0;
    return closeLoop ? Step::Next : Step::Jump;
}

} // namespace gw
