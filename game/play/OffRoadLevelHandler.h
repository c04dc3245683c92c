#pragma once
// Dresses the off-road site for the level being played: instantiates the shared environment, opens
// the traffic's closed loop once the tunnel is open, and shows the props of the player's progress.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class PathWalker;

class OffRoadLevelHandler : public Component {
public:
    Ref<GameObject> lvl03, lvl06, lvl15, lvl19, lvl26, mixerLvl16, mixerLvl20, mixerLvl29, cargoContainer,
        bigPitCover, roadBlocker, completeBridge, blocker01, blocker02;
    std::vector<Ref<PathWalker>> pathWalkers;

    void ChangeToCloseLoop();

    void start() override;
    static void reflect(TypeBuilder<OffRoadLevelHandler>& t);
};

} // namespace gw
