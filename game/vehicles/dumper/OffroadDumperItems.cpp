/*
 * Chooses the dumper loads to switch on for the off-road level being played. On start the stored
 * level index is matched against a table of pointers to members, and the props of that row are
 * shown on this object. reflect publishes the same six fields by name.
 */
#include "game/vehicles/dumper/OffroadDumperItems.h"

#include "game/play/LevelContext.h"
#include "game/play/LevelPropRow.h"

namespace gw {

namespace {
using Row = LevelPropRow<OffroadDumperItems, 3>;
// Level index -> the props it shows, in the order they are switched on.
const Row kRows[] = {
    {7, {&OffroadDumperItems::rigidStones, &OffroadDumperItems::nonRigidStones, &OffroadDumperItems::lvl08}},
    {9, {&OffroadDumperItems::sand}},
    {12, {&OffroadDumperItems::rigidStones, &OffroadDumperItems::nonRigidStones, &OffroadDumperItems::lvl13}},
    {27, {&OffroadDumperItems::rigidStones, &OffroadDumperItems::nonRigidStones, &OffroadDumperItems::lvl28}},
};
} // namespace

void OffroadDumperItems::start() {
    LevelContext* context = LevelContext::current();
    if (!context) return;
    // The argument 1 asks for the off-road index, where the city class passes 0. Indices count
    // from zero, so 7 selects the row with lvl08.
    int index = context->storedIndex(1);
    showLevelProps(*this, kRows, index);
}

void OffroadDumperItems::reflect(TypeBuilder<OffroadDumperItems>& t) {
    t.name("OffroadDumperItems");
    t.field("sand", &OffroadDumperItems::sand);
    t.field("rigidStones", &OffroadDumperItems::rigidStones);
    t.field("nonRigidStones", &OffroadDumperItems::nonRigidStones);
    t.field("lvl08", &OffroadDumperItems::lvl08);
    t.field("lvl13", &OffroadDumperItems::lvl13);
    t.field("lvl28", &OffroadDumperItems::lvl28);
}

} // namespace gw
