#pragma once
// Switches on the truck's cargo for the city level being played; each field waits, inactive, in the scene.
// A digit suffix in a field name is the level number it serves (index + 1).
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class CityTruckItems : public Component {
public:
    Ref<GameObject> woodenBox, fork, woodPlanks, concretePillar, Bricks, bulldozer, floor, pillarBlocks,
        drainPipe, shed, bridgeBase, bridgeAssets, ironPillar, roadRoller, mixerTruck, metalFrames,
        pathPainter;

    void start() override;
    static void reflect(TypeBuilder<CityTruckItems>& t);
};

} // namespace gw
