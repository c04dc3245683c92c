/*
 * Switches on the props of the city level being played. At start() the level index is read from
 * the GameManager and matched against a fixed table whose rows hold member pointers to the props.
 * A level without a row leaves the scene as it was.
 */
#include "game/play/CityDumperItems.h"

#include <array>

#include "game/play/GameManager.h"

namespace gw {

namespace {
using Slot = Ref<GameObject> CityDumperItems::*;
struct Row {
    int index;
    // A row that names fewer than three props leaves the remaining entries as null member
    // pointers.
    std::array<Slot, 3> props;
};
// Level index -> the props it shows, in the order they are switched on.
const Row kRows[] = {
    {5, {&CityDumperItems::sand}},
    {19, {&CityDumperItems::rigidStones, &CityDumperItems::nonRigidStones, &CityDumperItems::dumperLvl20}},
    {39, {&CityDumperItems::rigidStones, &CityDumperItems::nonRigidStones, &CityDumperItems::dumperLvl40}},
    {44, {&CityDumperItems::roughSand}},
};
} // namespace

void CityDumperItems::start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    int index = gm->currentLevel;
    for (const Row& row : kRows) {
        if (row.index != index) continue;
        // Two checks are needed: slot is null for an unused entry, and the Ref behind it may be
        // empty in the scene.
        for (Slot slot : row.props)
            if (slot && this->*slot) (this->*slot)->setActive(true);
    }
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
