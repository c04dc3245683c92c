/*
 * Switches on the excavator prop of the city level being played, found by matching the
 * GameManager's level index against a fixed table of member pointers.
 */
#include "game/play/CityExcavatorItems.h"

#include <array>

#include "game/play/GameManager.h"

namespace gw {

namespace {
using Slot = Ref<GameObject> CityExcavatorItems::*;
struct Row {
    // Zero-based, while the field names count from one: index 18 selects exLvl19.
    int index;
    std::array<Slot, 1> props;
};
// Level index -> the props it shows, in the order they are switched on.
const Row kRows[] = {
    {4, {&CityExcavatorItems::exLvl05}},
    {18, {&CityExcavatorItems::exLvl19}},
    {38, {&CityExcavatorItems::exLvl39}},
    {43, {&CityExcavatorItems::exLvl44}},
};
} // namespace

// Leaves the scene untouched when there is no GameManager or when the level has no row; an
// unassigned prop is skipped.
void CityExcavatorItems::start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    int index = gm->currentLevel;
    for (const Row& row : kRows) {
        if (row.index != index) continue;
        for (Slot slot : row.props)
            if (slot && this->*slot) (this->*slot)->setActive(true);
    }
}

void CityExcavatorItems::reflect(TypeBuilder<CityExcavatorItems>& t) {
    t.name("CityExcavatorItems");
    t.field("exLvl05", &CityExcavatorItems::exLvl05);
    t.field("exLvl19", &CityExcavatorItems::exLvl19);
    t.field("exLvl39", &CityExcavatorItems::exLvl39);
    t.field("exLvl44", &CityExcavatorItems::exLvl44);
}

} // namespace gw
