/*
 * Looks up the stored level index in a small table and has the matching excavator site switched on
 * when the scene starts.
 */
#include "game/vehicles/excavator/OffRoadExcavatorItems.h"

#include "game/play/LevelContext.h"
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

// Does nothing without a level context. The table is keyed by the zero-based index: 8 selects
// lvl09, while 7 has no row.
void OffRoadExcavatorItems::start() {
    LevelContext* context = LevelContext::current();
    if (!context) return;
    int index = context->storedIndex(1);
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
