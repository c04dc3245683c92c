/*
 * Switches on the scene prop that belongs to the off-road level being played. On start it takes
 * the level index from the GameManager and looks for it in a fixed table of member pointers; an
 * index without a row changes nothing, and neither does an unassigned prop.
 */
#include "game/play/OffRoadExcavatorItems.h"

#include <array>

#include "game/play/GameManager.h"

namespace gw {

namespace {
using Slot = Ref<GameObject> OffRoadExcavatorItems::*;
struct Row {
    int index;
    std::array<Slot, 1> props;
};
// Level index -> the props it shows, in the order they are switched on.
const Row kRows[] = {
    {6, {&OffRoadExcavatorItems::lvl07}},
    {8, {&OffRoadExcavatorItems::lvl09}},
    {11, {&OffRoadExcavatorItems::lvl12}},
    {26, {&OffRoadExcavatorItems::lvl27}},
};
} // namespace

void OffRoadExcavatorItems::start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    int index = gm->currentOffRoadLevel;
    for (const Row& row : kRows) {
        // The index counts from zero while the field names count from one, so index 6 shows lvl07.
        if (row.index != index) continue;
        for (Slot slot : row.props)
            if (slot && this->*slot) (this->*slot)->setActive(true);
    }
}

void OffRoadExcavatorItems::reflect(TypeBuilder<OffRoadExcavatorItems>& t) {
    t.name("OffRoadExcavatorItems");
    t.field("lvl07", &OffRoadExcavatorItems::lvl07);
    t.field("lvl09", &OffRoadExcavatorItems::lvl09);
    t.field("lvl12", &OffRoadExcavatorItems::lvl12);
    t.field("lvl27", &OffRoadExcavatorItems::lvl27);
}

} // namespace gw
