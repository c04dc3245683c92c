#include "game/vehicles/truck/OffRoadTruckItems.h"

#include "engine/vehicle/VehicleController.h"
#include "game/play/LevelContext.h"
#include "game/play/LevelPropRow.h"
#include "game/play/Levels.h"

namespace gw {

namespace {
using Row = LevelPropRow<OffRoadTruckItems, 1>;
// Level index -> the props it shows, in the order they are switched on.
const Row kRows[] = {
    {1, {&OffRoadTruckItems::oilDrum}},         {4, {&OffRoadTruckItems::container}},
    {13, {&OffRoadTruckItems::steelRebars}},    {17, {&OffRoadTruckItems::constructionPlates}},
    {21, {&OffRoadTruckItems::bulldozer}},      {24, {&OffRoadTruckItems::concreteDrainPipes}},
    {29, {&OffRoadTruckItems::drillExcavator}},
};
} // namespace

void OffRoadTruckItems::start() {
    LevelContext* context = LevelContext::current();
    if (!context) return;
    int index = context->storedIndex(1);
    // The heavy loads of these two levels need more pull. Their figure, 250, was written in the units of
    // another vehicle package, where it was more than a truck's own torque; taken literally in ours
    // (newton-metres at the driven wheels, 2,600 for the truck) it would leave the truck a tenth of
    // its pull, stuck at the first hill. What it means here is more than the truck's own. The
    // component waits in the scene for every off-road level, so a vehicle of another kind (the mixer
    // of level 16) keeps its own engine.
    const Levels* record = context->currentRecord();
    bool truckLevel = record && record->playerType == PlayerType::truck;
    if ((index == 9 || index == 15) && truckLevel && context->playerController())
        context->playerController()->SetEngineTorque(context->playerController()->engineTorque *
                                                     kHeavyLoadPull);
    showLevelProps(*this, kRows, index);
}

void OffRoadTruckItems::reflect(TypeBuilder<OffRoadTruckItems>& t) {
    t.name("OffRoadTruckItems");
    t.field("oilDrum", &OffRoadTruckItems::oilDrum);
    t.field("container", &OffRoadTruckItems::container);
    t.field("steelRebars", &OffRoadTruckItems::steelRebars);
    t.field("constructionPlates", &OffRoadTruckItems::constructionPlates);
    t.field("bulldozer", &OffRoadTruckItems::bulldozer);
    t.field("concreteDrainPipes", &OffRoadTruckItems::concreteDrainPipes);
    t.field("drillExcavator", &OffRoadTruckItems::drillExcavator);
}

} // namespace gw
