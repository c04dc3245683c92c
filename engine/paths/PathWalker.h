#pragma once
// Moves its object along a WaypointPath at a constant speed, in straight legs between waypoints.
// Reaching waypoint i raises events[i] (the list may be shorter than the path). It can pause for a
// time (scaled time: it stands still while the game is frozen) or until resumed, repeat the path
// (loop, closed loop, ping-pong), and first move onto the path from wherever it stands.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"
#include "engine/paths/WaypointCursor.h"
#include "engine/paths/WaypointPath.h"

namespace gw {

class PathWalker : public Component {
public:
    Ref<WaypointPath> path;
    /// Units per second.
    float speed = 5.0f;
    /// Starts moving on its first frame.
    bool onStart = true;
    /// Travels from where it stands to the first waypoint instead of being placed there.
    bool moveToPath = false;
    PathLoopType loopType = PathLoopType::None;
    /// The last waypoint leads back to the first.
    bool closeLoop = false;
    /// Turns to face the way it goes.
    bool orientToPath = true;
    /// The waypoint the walk starts at.
    int startPoint = 0;
    std::vector<EventList> events;

    void StartMove();
    void Stop();
    /// Stops where it is: for `seconds` of game time, or until Resume when `seconds` is 0 or less.
    void Pause(float seconds);
    void Resume();
    void SetSpeed(float s) { speed = s; }
    void SetLoopType(int type) { loopType = static_cast<PathLoopType>(type); }
    void SetCloseLoop(bool on) { closeLoop = on; }
    void SetMoveToPath(bool on) { moveToPath = on; }

    bool isMoving() const { return moving_; }
    bool isPaused() const { return paused_; }
    /// The waypoint it is heading for (or stands at).
    int currentPoint() const { return cursor_.index(); }
    /// Travelling onto the path, before its first waypoint.
    bool movingToPath() const { return approaching_; }

    void start() override;
    void update() override;
    static void reflect(TypeBuilder<PathWalker>& t);

private:
    void arrive(int index);
    /// At the cursor's waypoint: raises its events and moves the cursor on; false when the walk
    /// should not go on this frame.
    bool reachAndAdvance();
    void face(Vec3 direction);

    WaypointCursor cursor_;
    bool moving_ = false;
    bool paused_ = false;
    float pauseLeft_ = 0.0f; // 0 while paused until resumed
    bool approaching_ = false;
    int generation_ = 0; // bumped by StartMove and Stop, so an event that restarts the walk wins
};

} // namespace gw
