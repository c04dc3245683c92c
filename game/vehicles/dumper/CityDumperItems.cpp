/*
 * Shows the loads that belong to the stored level index, chosen from a table of member pointers.
 * It runs once, in start(), and without a level context the scene's props stay as they were
 * placed.
 */
#include "game/vehicles/dumper/CityDumperItems.h"

#include "game/play/LevelContext.h"
#include "game/play/LevelPropRow.h"

namespace gw {

namespace {
using Row = LevelPropRow<CityDumperItems, 3>;
// Level index -> the props it shows, in the order they are switched on.
const Row kRows[] = {
    {5, {&CityDumperItems::sand}},
    {19, {&CityDumperItems::rigidStones, &CityDumperItems::nonRigidStones, &CityDumperItems::dumperLvl20}},
    {39, {&CityDumperItems::rigidStones, &CityDumperItems::nonRigidStones, &CityDumperItems::dumperLvl40}},
    {44, {&CityDumperItems::roughSand}},
};
} // namespace

void CityDumperItems::start() {
    LevelContext* context = LevelContext::current();
    if (!context) return;
    // The index counts from zero: 19 is level 20 and picks both stone props with dumperLvl20,
    // while 39 picks the same stones with dumperLvl40.
    int index = context->storedIndex(0);
    showLevelProps(*this, kRows, index);
}

void CityDumperItems::reflect(TypeBuilder<CityDumperItems>& t) {
    t.name("CityDumperItems");
    t.field("sand", &CityDumperItems::sand);
    t.field("roughSand", &CityDumperItems::roughSand);
    t.field("rigidStones", &CityDumperItems::rigidStones);
    t.field("nonRigidStones", &CityDumperItems::nonRigidStones);
    t.field("dumperLvl20", &CityDumperItems::dumperLvl20);
    t.field("dumperLvl40", &CityDumperItems::dumperLvl40);
}

} // namespace gw
