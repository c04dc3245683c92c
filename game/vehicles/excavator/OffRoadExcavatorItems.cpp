/*
 * Looks up the current off-road level in a small table and has the matching row's props switched
 * on, once, at start. The table holds zero-based indices, so index 6 selects lvl07.
 */
#include "game/vehicles/excavator/OffRoadExcavatorItems.h"

#include "game/play/GameManager.h"
#include "game/play/LevelPropRow.h"

namespace gw {

namespace {
using Row = LevelPropRow<OffRoadExcavatorItems, 1>;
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
    // Without a game manager the sites stay as the scene left them.
    if (!gm) return;
    // Read a single time: a later change of level does not reach this component.
    int index = gm->currentOffRoadLevel;
    showLevelProps(*this, kRows, index);
}

void OffRoadExcavatorItems::reflect(TypeBuilder<OffRoadExcavatorItems>& t) {
    t.name("OffRoadExcavatorItems");
    t.field("lvl07", &OffRoadExcavatorItems::lvl07);
    t.field("lvl09", &OffRoadExcavatorItems::lvl09);
    t.field("lvl12", &OffRoadExcavatorItems::lvl12);
    t.field("lvl27", &OffRoadExcavatorItems::lvl27);
}

} // namespace gw
