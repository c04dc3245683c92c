/*
 * Switches on the tower crane load of the city level being played. start() takes the level index
 * from the GameManager and hands it, with a fixed table of member pointers, to the shared
 * showLevelProps() helper. A new load needs a field, a table row and a line in reflect().
 */
#include "game/play/CityTowerCraneItems.h"

#include "game/play/GameManager.h"
#include "game/play/LevelPropRow.h"

namespace gw {

namespace {
using Row = LevelPropRow<CityTowerCraneItems, 1>;
// Level index -> the props it shows, in the order they are switched on.
const Row kRows[] = {
    {10, {&CityTowerCraneItems::lvl11}}, {13, {&CityTowerCraneItems::lvl14}},
    {15, {&CityTowerCraneItems::lvl16}}, {17, {&CityTowerCraneItems::lvl18}},
    {32, {&CityTowerCraneItems::lvl33}}, {33, {&CityTowerCraneItems::lvl34}},
    {35, {&CityTowerCraneItems::lvl36}}, {37, {&CityTowerCraneItems::lvl38}},
    {47, {&CityTowerCraneItems::lvl48}}, {50, {&CityTowerCraneItems::lvl51}},
    {54, {&CityTowerCraneItems::lvl55}}, {57, {&CityTowerCraneItems::lvl58}},
    {59, {&CityTowerCraneItems::lvl60}},
};
} // namespace

// Uses currentLevel, the city index; the off-road index is kept apart in currentOffRoadLevel.
// Index 32, for example, selects the row of lvl33. Without a GameManager nothing is switched on.
void CityTowerCraneItems::start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    int index = gm->currentLevel;
    showLevelProps(*this, kRows, index);
}

void CityTowerCraneItems::reflect(TypeBuilder<CityTowerCraneItems>& t) {
    t.name("CityTowerCraneItems");
    t.field("lvl11", &CityTowerCraneItems::lvl11);
    t.field("lvl14", &CityTowerCraneItems::lvl14);
    t.field("lvl16", &CityTowerCraneItems::lvl16);
    t.field("lvl18", &CityTowerCraneItems::lvl18);
    t.field("lvl33", &CityTowerCraneItems::lvl33);
    t.field("lvl34", &CityTowerCraneItems::lvl34);
    t.field("lvl36", &CityTowerCraneItems::lvl36);
    t.field("lvl38", &CityTowerCraneItems::lvl38);
    t.field("lvl48", &CityTowerCraneItems::lvl48);
    t.field("lvl51", &CityTowerCraneItems::lvl51);
    t.field("lvl55", &CityTowerCraneItems::lvl55);
    t.field("lvl58", &CityTowerCraneItems::lvl58);
    t.field("lvl60", &CityTowerCraneItems::lvl60);
}

} // namespace gw
