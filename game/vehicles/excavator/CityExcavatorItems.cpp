/*
 * Chooses the digging sites to switch on for the city level being played, by matching the stored
 * level index against a table of pointers to members when the component starts.
 */
#include "game/vehicles/excavator/CityExcavatorItems.h"

#include "game/play/LevelContext.h"
#include "game/play/LevelPropRow.h"

namespace gw {

namespace {
using Row = LevelPropRow<CityExcavatorItems, 1>;
// Level index -> the props it shows, in the order they are switched on.
const Row kRows[] = {
    {4, {&CityExcavatorItems::exLvl05}},
    {18, {&CityExcavatorItems::exLvl19}},
    {38, {&CityExcavatorItems::exLvl39}},
    {43, {&CityExcavatorItems::exLvl44}},
};
} // namespace

void CityExcavatorItems::start() {
    LevelContext* context = LevelContext::current();
    if (!context) return;
    // The argument 0 asks for the city index, which counts from zero: 43 selects the row with
    // exLvl44.
    int index = context->storedIndex(0);
    showLevelProps(*this, kRows, index);
}

void CityExcavatorItems::reflect(TypeBuilder<CityExcavatorItems>& t) {
    t.name("CityExcavatorItems");
    t.field("exLvl05", &CityExcavatorItems::exLvl05);
    t.field("exLvl19", &CityExcavatorItems::exLvl19);
    t.field("exLvl39", &CityExcavatorItems::exLvl39);
    t.field("exLvl44", &CityExcavatorItems::exLvl44);
}

} // namespace gw
