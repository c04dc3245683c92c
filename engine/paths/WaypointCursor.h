#pragma once
// Which waypoint comes next, under the repeat rules both walkers share.
namespace gw {

enum class PathLoopType {
    /// Stop at the last waypoint (a closed loop: back at the first, after the closing leg).
    None = 0,
    /// Start over from the first waypoint: a closed loop drives on from the last to the first, an
    /// open one jumps back to the first.
    Loop = 1,
    /// Turn round at either end.
    PingPong = 2,
};

class WaypointCursor {
public:
    void reset(int index) {
        index_ = index;
        forward_ = true;
        closing_ = false;
    }
    int index() const { return index_; }
    bool forward() const { return forward_; }

    enum class Step { Next, Jump, End };
    /// Moves to the waypoint after the current one. `Jump` means the walker is placed there rather
    /// than travelling (an open loop starting over); `End` means there is none.
    Step advance(int count, PathLoopType loop, bool closeLoop);

private:
    int index_ = 0;
    bool forward_ = true;
    bool closing_ = false; // a closed path without repetition is driving its last leg
};

} // namespace gw
