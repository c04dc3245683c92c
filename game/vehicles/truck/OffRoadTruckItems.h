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

    void start() override;
    static void reflect(TypeBuilder<OffRoadTruckItems>& t);
};

} // namespace gw
