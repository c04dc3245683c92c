#pragma once
// What a walking pedestrian's path events call at its waypoints: idle and phone animations, pauses as
// long as an animation, turning, a walk to a target over the navigation mesh, and showing an object
// for a while. `clip01` and `clip02` name animation states of the pedestrian's controller; their
// lengths set the two waypoint pauses.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Animator;

class EventReceiver : public Component {
public:
    Ref<Animator> animator;
    std::string clip01;
    std::string clip02;

    void MyMethod(int index);
    void PrintWaypoint(int index);
    void PrintText(std::string text);
    void DelayAtWaypoint(int index);
    void RotateSprite(float newRot);
    void SetDestination(GameObject* target);
    void ActivateForTime(GameObject* target);
    Routine SetDestinationRoutine(Ref<GameObject> target);
    Routine ActivateForTimeRoutine(Ref<GameObject> target);

    void start() override;
    static void reflect(TypeBuilder<EventReceiver>& t);

private:
    float clipLength(const std::string& state) const;
};

} // namespace gw
