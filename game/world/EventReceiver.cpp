/*
 * Offers small actions that path events can call by name on a pedestrian. Most finish at once;
 * SetDestination and ActivateForTime start routines that last over many frames. Those routines
 * hold their objects through Refs and test them again after waiting, since an object may go away
 * in the meantime. The waypoint pauses take their length from the animator found in start.
 */
#include "game/world/EventReceiver.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/paths/NavPathWalker.h"
#include "engine/paths/PathWalker.h"

namespace gw {

void EventReceiver::start() {
    if (auto* a = getComponent<Animator>()) animator = a->ref<Animator>();
}

// Without an animator the length is 0, which DelayAtWaypoint treats as no pause.
float EventReceiver::clipLength(const std::string& state) const {
    return animator ? animator->stateLength(state) : 0.0f;
}

void EventReceiver::MyMethod(int index) {
    if (!animator) return;
    if (index == 1) animator->setBool("Idle", true);
    if (index == 2) animator->setBool("Phone", true);
}

void EventReceiver::PrintWaypoint(int index) {
    world().log().info(std::to_string(index));
}

void EventReceiver::PrintText(std::string text) {
    world().log().info(text);
}

void EventReceiver::DelayAtWaypoint(int index) {
    if (index != 1 && index != 2) return;
    const float length = clipLength(index == 1 ? clip01 : clip02);
    // A zero pause would mean "until resumed"; a clip without length is no pause at all.
    if (length <= 0.0f) return;
    // The pedestrian may walk by either kind of walker, so whichever is present is paused.
    if (auto* w = getComponent<PathWalker>()) w->Pause(length);
    if (auto* w = getComponent<NavPathWalker>()) w->Pause(length);
}

// Only the turn about the vertical axis is replaced, with an absolute angle; the other two are
// kept.
void EventReceiver::RotateSprite(float newRot) {
    Vec3 e = transform().eulerAngles();
    transform().setEulerAngles(Vec3(e.x, newRot, e.z));
}

void EventReceiver::SetDestination(GameObject* target) {
    startRoutine(SetDestinationRoutine(target ? target->ref() : Ref<GameObject>()));
}

void EventReceiver::ActivateForTime(GameObject* target) {
    startRoutine(ActivateForTimeRoutine(target ? target->ref() : Ref<GameObject>()));
}

// Sends the pedestrian to the target's position as it is at the call; a target that moves later is
// not followed. It walks there at speed 4, stands for four seconds, then returns to its path at
// 1.5. If the agent, the walker or the target is missing, nothing changes.
Routine EventReceiver::SetDestinationRoutine(Ref<GameObject> target) {
    auto* agent = getComponent<NavMeshAgent>();
    auto* walker = getComponent<NavPathWalker>();
    if (!agent || !walker || !target) co_return;
    Ref<NavMeshAgent> agentRef = agent->ref<NavMeshAgent>();
    Ref<NavPathWalker> walkerRef = walker->ref<NavPathWalker>();
    walker->SetSpeed(4.0f);
    agent->setDestination(target->transform().position());
    // The remaining distance is read only after the path has been computed, since before that it
    // does not describe the new route.
    while (agentRef && agentRef->pathPending())
        co_await nextFrame();
    if (!agentRef) co_return;
    // The smallest positive float, not the float epsilon: the walk waits for an exact arrival.
    constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
    float remaining = agentRef->remainingDistance();
    // An infinite distance counts as not yet there. With a stopping distance of 0.5, a remaining
    // 0.5 gives a difference of 0 and ends the wait, provided the path is complete.
    while (agentRef && (std::isinf(remaining) || remaining - agentRef->stoppingDistance > kSmallest ||
                        agentRef->pathStatus() != NavMeshPathStatus::PathComplete)) {
        remaining = agentRef->remainingDistance();
        co_await nextFrame();
    }
    co_await seconds(4);
    // The walker is tested again because it may have gone during the walk or the four seconds.
    if (!walkerRef) co_return;
    walkerRef->SetSpeed(1.5f);
    walkerRef->SetMoveToPath(true);
    walkerRef->StartMove();
}

// Calls are not merged: a second call at second 4 does not extend the first, which still hides the
// object at second 6.
Routine EventReceiver::ActivateForTimeRoutine(Ref<GameObject> target) {
    if (target) target->setActive(true);
    co_await seconds(6);
    if (target) target->setActive(false);
}

void EventReceiver::reflect(TypeBuilder<EventReceiver>& t) {
    t.name("EventReceiver");
    t.field("clip01", &EventReceiver::clip01);
    t.field("clip02", &EventReceiver::clip02);
    t.op("MyMethod", &EventReceiver::MyMethod);
    t.op("PrintWaypoint", &EventReceiver::PrintWaypoint);
    t.op("PrintText", &EventReceiver::PrintText);
    t.op("DelayAtWaypoint", &EventReceiver::DelayAtWaypoint);
    t.op("RotateSprite", &EventReceiver::RotateSprite);
    t.op("SetDestination", &EventReceiver::SetDestination);
    t.op("ActivateForTime", &EventReceiver::ActivateForTime);
}

} // namespace gw
