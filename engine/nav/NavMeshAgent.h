#pragma once
// Walks its object over the navigation mesh to a destination. A new destination is planned during
// the agent's next frame update (pathPending until then, and while the level's mesh is still baking); the
// agent then moves along the path's corners at `speed`, turning towards where it goes, and stops
// `stoppingDistance` short of the end. A destination it cannot reach gives a partial path (it walks to the
// reachable point nearest the destination) or, when the agent is not on the mesh, an invalid one (it stays).
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavPath.h"

namespace gw {

class NavMeshAgent : public Component {
public:
    /// Units per second along the path.
    float speed = 3.5f;
    /// Degrees per second of turning towards the direction of travel.
    float angularSpeed = 360.0f;
    float stoppingDistance = 0.0f;
    /// Height of the object's origin above the mesh.
    float baseOffset = 0.0f;
    bool updatePosition = true;
    bool updateRotation = true;

    /// Plans a path to `target`; false when there is no navigation at all.
    bool setDestination(Vec3 target);
    void SetDestination(GameObject* target);
    Vec3 destination() const { return destination_; }
    bool pathPending() const { return pending_; }
    bool hasPath() const { return !corners_.empty(); }
    NavMeshPathStatus pathStatus() const { return status_; }
    /// Along the path from the agent to its end; infinity while there is no path.
    float remainingDistance() const;
    const std::vector<Vec3>& pathCorners() const { return corners_; }
    bool isStopped() const { return stopped_; }
    void setIsStopped(bool stopped) { stopped_ = stopped; }
    void resetPath();
    /// Places the agent at `position` (on the mesh), dropping its path.
    bool warp(Vec3 position);
    void SetSpeed(float s) { speed = s; }
    Vec3 velocity() const { return velocity_; }

    void start() override;
    void update() override;
    static void reflect(TypeBuilder<NavMeshAgent>& t);

private:
    void plan();
    void move(float dt);

    Vec3 destination_{0.0f};
    std::vector<Vec3> corners_;
    std::size_t next_ = 1; // the corner being walked to
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    bool pending_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    Vec3 velocity_{0.0f};
};

} // namespace gw
