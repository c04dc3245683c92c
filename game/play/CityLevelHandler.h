#pragma once
// Dresses the city for the level being played: instantiates the shared city environment and shows
// the buildings and roads in the state the player's progress has reached.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class CityLevelHandler : public Component {
public:
    Ref<GameObject> mixerLvl21, mixerLvl41, mixerLvl52, road, completeRoad, homeFloor, completeHome,
        busStationFloor, completeBridge, completeBusStation;

    void start() override;
    static void reflect(TypeBuilder<CityLevelHandler>& t);
};

} // namespace gw
