#include "game/vehicles/truck/OffRoadTruckItems.h"

#include "engine/vehicle/VehicleController.h"
#include "game/play/GameManager.h"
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
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    int index = gm->currentOffRoadLevel;
    // The heavy loads of these two levels need more pull. The component waits in the scene for every
    // off-road level, so it leaves alone a vehicle of another kind (the mixer of level 16).
    const Levels* record = gm->currentRecord();
    bool truckLevel = record && record->playerType == PlayerType::truck;
    if ((index == 9 || index == 15) && truckLevel && gm->playerVehicle)
        gm->playerVehicle->SetEngineTorque(250.0f);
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
