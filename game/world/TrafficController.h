#pragma once
// One AI car on its waypoint loop. Its trigger volume is the car's sensor: the player's vehicle or
// another traffic car inside it stops the car at once (the player also gets the horn); each leave
// schedules one drive-on after a short wait. No count of what is inside is kept and no scheduled
// drive-on is cancelled, so a car may drive on while something is still in front of it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class AudioSource;
class AutoRotate;
class PathWalker;

class TrafficController : public Component {
public:
    Ref<PathWalker> aiCar;
    Ref<AudioSource> audioSource;
    std::vector<Ref<AutoRotate>> tyres;

    void EnableDisableTyres(bool temp);
    Routine RestartAICars();
    Routine RestartAICarsVSAICars();

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void reflect(TypeBuilder<TrafficController>& t);

private:
    void stopCar();
    void driveOn();
};

} // namespace gw
