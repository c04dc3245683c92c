#pragma once
// Switches on the truck's cargo for the off-road level being played; each field waits, inactive, in the
// scene. A digit suffix in a field name is the level number it serves (index + 1).
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class OffRoadTruckItems : public Component {
public:
    Ref<GameObject> oilDrum, container, steelRebars, constructionPlates, bulldozer, concreteDrainPipes,
        drillExcavator;

    /// How much more than its own torque the truck pulls with on the heavy-load levels (10 and 16).
    static constexpr float kHeavyLoadPull = 1.25f;

    void start() override;
    static void reflect(TypeBuilder<OffRoadTruckItems>& t);
};

} // namespace gw
