/*
 * Moves an object along a planned path, frame by frame. setDestination() only records the target;
 * update() turns it into corners through plan() once no bake is running, then move() spends the
 * frame's travel distance along them. Positions on the path are on the mesh, so baseOffset is
 * subtracted when reading the transform and added back when writing it.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"

namespace gw {

bool NavMeshAgent::setDestination(Vec3 target) {
    destination_ = target;
    // An existing path stays in place and is still walked until plan() replaces it.
    pending_ = true;
    arrived_ = false;
    return true;
}

void NavMeshAgent::SetDestination(GameObject* target) {
    if (target) setDestination(target->transform().position());
}

void NavMeshAgent::resetPath() {
    // Also cancels a destination not planned yet. The stopped flag is kept.
    corners_.clear();
    pending_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    velocity_ = Vec3(0.0f);
}

bool NavMeshAgent::warp(Vec3 position) {
    Vec3 onMesh;
    // A point with no mesh within 2 units changes nothing: the agent keeps both its place and its
    // path.
    if (!Navigation::of(world()).samplePosition(position, 2.0f, onMesh)) return false;
    resetPath();
    transform().setPosition(onMesh + Vec3(0, baseOffset, 0));
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (corners_.empty()) return std::numeric_limits<float>::infinity();
    if (arrived_) return std::max(0.0f, std::min(stoppingDistance, NavPath{status_, corners_}.length()));
    Vec3 here = transform().position() - Vec3(0, baseOffset, 0);
    // Distance to the next corner, then the legs after it. Standing at 0 with corners at 0, 3 and
    // 7 and next_ at 1 gives 3 + 4 = 7. Once the corners are used up, the last one is measured.
    float sum = glm::distance(here, corners_[next_ < corners_.size() ? next_ : corners_.size() - 1]);
    for (std::size_t i = next_ + 1; i < corners_.size(); ++i)
        sum += glm::distance(corners_[i - 1], corners_[i]);
    return sum;
}

void NavMeshAgent::plan() {
    pending_ = false;
    arrived_ = false;
    NavPath path;
    Vec3 from = transform().position() - Vec3(0, baseOffset, 0);
    Navigation::of(world()).calculatePath(from, destination_, path);
    corners_ = std::move(path.corners);
    status_ = path.status;
    // Corner 0 is the path's start, where the agent already stands.
    next_ = 1;
    // A lone corner is doubled so that next_ = 1 still names a valid one.
    if (corners_.size() == 1) corners_.push_back(corners_.front());
}

void NavMeshAgent::move(float dt) {
    velocity_ = Vec3(0.0f);
    if (corners_.empty() || arrived_ || stopped_ || dt <= 0.0f) return;
    Vec3 here = transform().position() - Vec3(0, baseOffset, 0);
    float budget = speed * dt;
    // Stop short of the end by the stopping distance.
    float left = remainingDistance() - stoppingDistance;
    if (left <= 0.0f) {
        arrived_ = true;
        return;
    }
    // Capping the travel here keeps a long frame from running into the stopping distance.
    budget = std::min(budget, left);
    Vec3 start = here;
    while (budget > 0.0f && next_ < corners_.size()) {
        Vec3 to = corners_[next_];
        float d = glm::distance(here, to);
        // Travel left over at a corner carries on into the next leg: with 0.35 to spend and a
        // corner 0.2 away, 0.15 goes past it.
        if (d <= budget) {
            here = to;
            budget -= d;
            ++next_;
        } else {
            here += (to - here) * (budget / d);
            budget = 0.0f;
        }
    }
    Vec3 step = here - start;
    // Reported even when updatePosition is off and the transform is not moved.
    velocity_ = step / dt;
    if (updatePosition) transform().setPosition(here + Vec3(0, baseOffset, 0));
    Vec3 flat(step.x, 0, step.z);
    if (updateRotation && glm::length(flat) > 1e-5f) {
        float want = glm::degrees(std::atan2(flat.x, flat.z));
        Vec3 f = transform().forward();
        float have = glm::degrees(std::atan2(f.x, f.z));
        // Wraps the difference to the shorter way round. From -170 to 170: 340 + 540 = 880, modulo
        // 360 is 160, minus 180 is -20 degrees.
        float delta = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
        float turn = std::clamp(delta, -angularSpeed * dt, angularSpeed * dt);
        // Only the heading is kept; any pitch or roll of the object is replaced.
        transform().setRotation(angleAxis(have + turn, {0, 1, 0}));
    }
    // The small tolerance absorbs rounding, so arrival registers in the frame that reaches the
    // end.
    if (remainingDistance() - stoppingDistance <= 1e-4f) arrived_ = true;
}

void NavMeshAgent::start() {
    // Agents come with their level: its mesh bakes while the level opens.
    Navigation::of(world()).prepare();
}

void NavMeshAgent::update() {
    // The path stays pending while the level's first bake runs.
    if (pending_ && !Navigation::of(world()).baking()) plan();
    move(time().deltaTime());
}

void NavMeshAgent::reflect(TypeBuilder<NavMeshAgent>& t) {
    t.name("NavMeshAgent");
    t.field("speed", &NavMeshAgent::speed);
    t.field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.field("baseOffset", &NavMeshAgent::baseOffset);
    t.field("updatePosition", &NavMeshAgent::updatePosition);
    t.field("updateRotation", &NavMeshAgent::updateRotation);
    t.op("SetDestination", &NavMeshAgent::SetDestination);
    t.op("SetSpeed", &NavMeshAgent::SetSpeed);
    t.op("ResetPath", &NavMeshAgent::resetPath);
}

} // namespace gw
