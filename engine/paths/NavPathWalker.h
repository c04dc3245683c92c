#pragma once
// Follows a WaypointPath by steering the NavMeshAgent on the same object from waypoint to waypoint,
// so the walk goes round obstacles. Same repeat rules, pauses and per-waypoint events as PathWalker.
// Its speed is the agent's speed. Without moveToPath the walk begins by placing the agent on the
// start waypoint; with it, the agent first walks there.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"
#include "engine/paths/WaypointCursor.h"
#include "engine/paths/WaypointPath.h"

namespace gw {

class NavMeshAgent;

class NavPathWalker : public Component {
public:
    Ref<WaypointPath> path;
    float speed = 1.5f;
    bool onStart = true;
    bool moveToPath = false;
    PathLoopType loopType = PathLoopType::None;
    bool closeLoop = false;
    int startPoint = 0;
    /// A waypoint counts as reached this close (beyond the agent's stopping distance).
    float reachDistance = 0.1f;
    std::vector<EventList> events;

    void StartMove();
    void Stop();
    void Pause(float seconds);
    void Resume();
    /// Sets the walk's speed and the agent's.
    void SetSpeed(float s);
    void SetMoveToPath(bool on) { moveToPath = on; }
    void SetLoopType(int type) { loopType = static_cast<PathLoopType>(type); }
    void SetCloseLoop(bool on) { closeLoop = on; }

    bool isMoving() const { return moving_; }
    bool isPaused() const { return paused_; }
    int currentPoint() const { return cursor_.index(); }

    void start() override;
    void update() override;
    static void reflect(TypeBuilder<NavPathWalker>& t);

private:
    NavMeshAgent* agent() const;
    void headFor(int index);
    bool reachAndAdvance();

    WaypointCursor cursor_;
    bool moving_ = false;
    bool paused_ = false;
    float pauseLeft_ = 0.0f;
    int generation_ = 0;
};

} // namespace gw
