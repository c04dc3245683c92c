/*
 * Works out which machines a player may drive freely and at which level, and carries the choice
 * across a scene load in the preferences. Both machinesMet and placeOf rest on finished, asked
 * level by level, and machinesIn narrows the met kinds to one world. request and take are the two
 * ends of the handover and must agree on the three keys.
 */
#include "game/play/FreeDriveChoice.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/prefs/PrefsStore.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/LevelResults.h"
#include "game/play/Levels.h"
#include "game/play/VehicleKinds.h"

namespace gw {

// An index without a record counts as unfinished. In the fallback, an unlock value of 3 means
// levels 0, 1 and 2 are finished.
bool FreeDriveChoice::finished(const PrefsStore& prefs, const LevelCatalogue& levels, int index) {
    if (!levels.info() || !levels.record(index)) return false;
    if (LevelResults::read(prefs, levels.mode(), index).finished()) return true;
    // Saves from before best results were kept: a level below the unlock value was finished.
    return index < prefs.getInt(levels.info()->unlockKey);
}

std::vector<PlayerType> FreeDriveChoice::machinesMet(const PrefsStore& prefs, const LevelCatalogue& city,
                                                     const LevelCatalogue& offRoad) {
    std::set<PlayerType> met;
    for (const LevelCatalogue* levels : {&city, &offRoad})
        for (int i = 0; i < levels->size(); ++i)
            if (finished(prefs, *levels, i)) met.insert(levels->record(i)->playerType);
    std::vector<PlayerType> kinds;
    // Walking the registry instead of the set gives the registry's order; the set only removes
    // duplicates.
    for (const VehicleKind& kind : VehicleKinds::all())
        if (met.count(kind.type)) kinds.push_back(kind.type);
    return kinds;
}

// Keeps the order of `met`.
std::vector<PlayerType> FreeDriveChoice::machinesIn(const LevelCatalogue& world,
                                                    const std::vector<PlayerType>& met) {
    std::vector<PlayerType> kinds;
    for (PlayerType kind : met) {
        bool has = false;
        for (int i = 0; i < world.size() && !has; ++i)
            has = world.record(i)->playerType == kind;
        if (has) kinds.push_back(kind);
    }
    return kinds;
}

bool FreeDriveChoice::worldOpen(const PrefsStore& prefs, int world) {
    if (world == LevelCatalogue::kCityMode) return true;
    // Off-road depends on the city's unlock value, not its own; any other world number is closed.
    if (world == LevelCatalogue::kOffRoadMode)
        return LevelCatalogue::offRoadOpen(
            prefs.getInt(LevelCatalogue::modeInfo(LevelCatalogue::kCityMode)->unlockKey));
    return false;
}

// The loop runs to the end so that a later finished level replaces an earlier one. For a kind at
// levels 2, 5 and 9 with 2 and 5 finished the result is 5; with none finished it is 2.
int FreeDriveChoice::placeOf(const PrefsStore& prefs, const LevelCatalogue& world, PlayerType kind) {
    int first = -1, newestFinished = -1;
    for (int i = 0; i < world.size(); ++i) {
        if (world.record(i)->playerType != kind) continue;
        if (first < 0) first = i;
        if (finished(prefs, world, i)) newestFinished = i;
    }
    return newestFinished >= 0 ? newestFinished : first;
}

void FreeDriveChoice::request(PrefsStore& prefs, int world, PlayerType kind) {
    const VehicleKind* row = VehicleKinds::find(kind);
    prefs.setInt(kWorldKey, world);
    prefs.setString(kKindKey, row ? std::string(row->dataName) : std::string());
    // Written last, so the world and machine are already in place once the flag reads 1.
    prefs.setInt(kPendingKey, 1);
}

std::optional<FreeDriveChoice::Request> FreeDriveChoice::take(PrefsStore& prefs) {
    if (prefs.getInt(kPendingKey) != 1) return std::nullopt;
    prefs.setInt(kPendingKey, 0);
    Request r;
    // Passed on unchecked; the caller has to test the world and kind before using them.
    r.world = prefs.getInt(kWorldKey);
    r.machine = prefs.getString(kKindKey);
    const VehicleKind* row = VehicleKinds::find(r.machine);
    r.kind = row ? row->type : kPlayerTypeFromRegistry;
    return r;
}

std::string FreeDriveChoice::eventName(int world, PlayerType kind, std::string_view what) {
    const VehicleKind* row = VehicleKinds::find(kind);
    std::string machine = row ? std::string(row->dataName) : std::string("Machine");
    // The cast matters because toupper is undefined for negative char values.
    if (!machine.empty()) machine[0] = char(std::toupper(static_cast<unsigned char>(machine[0])));
    return std::string("FreeDrive") + (world == LevelCatalogue::kOffRoadMode ? "OffRoad" : "City") + machine +
           std::string(what);
}

std::string FreeDriveChoice::worldTitle(int world) {
    return world == LevelCatalogue::kOffRoadMode ? "OFF-ROAD" : "CITY";
}

} // namespace gw
