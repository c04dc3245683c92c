/*
 * Picks the truck's cargo for a city level from a table of level indexes and pointers to members.
 * On start the stored index is read from the level context and passed with the table to
 * showLevelProps, which works on this component's own fields. The fields are made known by name in
 * reflect, so a new prop needs a member, a table row and a field entry.
 */
#include "game/vehicles/truck/CityTruckItems.h"

#include "game/play/LevelContext.h"
#include "game/play/LevelPropRow.h"

namespace gw {

namespace {
using Row = LevelPropRow<CityTruckItems, 2>;
// Level index -> the props it shows, in the order they are switched on.
const Row kRows[] = {
    {1, {&CityTruckItems::woodenBox}},
    {2, {&CityTruckItems::fork}},
    {6, {&CityTruckItems::bulldozer}},
    {9, {&CityTruckItems::concretePillar}},
    {12, {&CityTruckItems::Bricks}},
    {16, {&CityTruckItems::floor}},
    {22, {&CityTruckItems::mixerTruck}},
    {24, {&CityTruckItems::roadRoller}},
    {28, {&CityTruckItems::pathPainter}},
    {31, {&CityTruckItems::bridgeBase}},
    {34, {&CityTruckItems::bridgeAssets}},
    {36, {&CityTruckItems::drainPipe}},
    {41, {&CityTruckItems::bulldozer}},
    {46, {&CityTruckItems::woodPlanks}},
    {49, {&CityTruckItems::ironPillar, &CityTruckItems::pillarBlocks}},
    {53, {&CityTruckItems::Bricks}},
    {56, {&CityTruckItems::shed}},
    {58, {&CityTruckItems::metalFrames}},
};
} // namespace

// Index 49, which is level 50, has a row with two props, ironPillar and then pillarBlocks. Indexes
// 6 and 41 share the bulldozer, and 12 and 53 the Bricks.
void CityTruckItems::start() {
    LevelContext* context = LevelContext::current();
    // With no level context there is no index to look up, so the props stay as the scene has them.
    if (!context) return;
    // The argument 0 selects the city levels' index; OffRoadTruckItems passes 1 for its own.
    int index = context->storedIndex(0);
    showLevelProps(*this, kRows, index);
}

void CityTruckItems::reflect(TypeBuilder<CityTruckItems>& t) {
    t.name("CityTruckItems");
    t.field("woodenBox", &CityTruckItems::woodenBox);
    t.field("fork", &CityTruckItems::fork);
    t.field("woodPlanks", &CityTruckItems::woodPlanks);
    t.field("concretePillar", &CityTruckItems::concretePillar);
    t.field("Bricks", &CityTruckItems::Bricks);
    t.field("bulldozer", &CityTruckItems::bulldozer);
    t.field("floor", &CityTruckItems::floor);
    t.field("pillarBlocks", &CityTruckItems::pillarBlocks);
    t.field("drainPipe", &CityTruckItems::drainPipe);
    t.field("shed", &CityTruckItems::shed);
    t.field("bridgeBase", &CityTruckItems::bridgeBase);
    t.field("bridgeAssets", &CityTruckItems::bridgeAssets);
    t.field("ironPillar", &CityTruckItems::ironPillar);
    t.field("roadRoller", &CityTruckItems::roadRoller);
    t.field("mixerTruck", &CityTruckItems::mixerTruck);
    t.field("metalFrames", &CityTruckItems::metalFrames);
    t.field("pathPainter", &CityTruckItems::pathPainter);
}

} // namespace gw
