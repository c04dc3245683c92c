/*
 * Keeps the fixed facts of both modes in one table and answers questions about size, records,
 * unlocking and pages from it and the level data component. A catalogue copies no records: it
 * points into the component's array and reaches it through a handle to that component, so once the
 * component is gone it reads as empty.
 */
#include "game/play/LevelCatalogue.h"

#include <algorithm>

#include "game/play/CityLevelsData.h"
#include "game/play/Levels.h"
#include "game/play/OffRoadLevelsData.h"

namespace gw {

const std::vector<LevelCatalogue::Mode>& LevelCatalogue::modes() {
    // Built once and never changed, so the Mode pointers handed out below stay valid for the whole
    // run.
    static const std::vector<Mode> kModes = {
        {kCityMode, "levels/city.json", "CityLevelsData", "cityLevels", "TotalLevelsUnlocked",
         "SelectedLevel", "AllCityLevelsCompleted", "Level", "CityLevel", 2},
        {kOffRoadMode, "levels/offroad.json", "OffRoadLevelsData", "offRoadLevels",
         "TotalOffRoadLevelsUnlocked", "SelectedOffRoadLevel", "AllOffRoadLevelsCompleted", "OffRoadLevel",
         "OffRoadLevel", 3},
    };
    return kModes;
}

const LevelCatalogue::Mode* LevelCatalogue::modeInfo(int mode) {
    for (const Mode& m : modes())
        if (m.mode == mode) return &m;
    return nullptr;
}

const LevelCatalogue::Mode* LevelCatalogue::modeOfFile(const std::string& relPath) {
    for (const Mode& m : modes())
        if (relPath == m.file) return &m;
    return nullptr;
}

// Without an owner the mode facts are dropped too, so mode() and scene() give -1 as for a default
// catalogue.
LevelCatalogue::LevelCatalogue(const Mode* info, const Component* owner, const std::vector<Levels>* records)
    : info_(owner ? info : nullptr), owner_(refTo(owner)), records_(owner ? records : nullptr) {}

LevelCatalogue::LevelCatalogue(const CityLevelsData* city)
    : LevelCatalogue(modeInfo(kCityMode), city, city ? &city->cityLevels : nullptr) {}

LevelCatalogue::LevelCatalogue(const OffRoadLevelsData* offRoad)
    : LevelCatalogue(modeInfo(kOffRoadMode), offRoad, offRoad ? &offRoad->offRoadLevels : nullptr) {}

LevelCatalogue LevelCatalogue::of(int mode, const CityLevelsData* city, const OffRoadLevelsData* offRoad) {
    if (mode == kCityMode) return LevelCatalogue(city);
    if (mode == kOffRoadMode) return LevelCatalogue(offRoad);
    return {};
}

int LevelCatalogue::size() const {
    const auto* list = records();
    return list ? static_cast<int>(list->size()) : 0;
}

// The pointer leads into the component's own array, so it must not be kept across a change to that
// array.
const Levels* LevelCatalogue::record(int index) const {
    const auto* list = records();
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(index)];
}

// With 20 levels, completing index 4 while 4 is stored gives 5; replaying index 3 leaves 4, and
// completing index 19 leaves 19.
int LevelCatalogue::unlockedAfter(int index, int unlocked) const {
    return index == unlocked && unlocked < size() - 1 ? unlocked + 1 : unlocked;
}

int LevelCatalogue::pageCount() const {
    // Rounds up: 25 levels give 34 / 10 = 3 pages.
    return std::max(1, (size() + kLevelsPerPage - 1) / kLevelsPerPage);
}

int LevelCatalogue::pageOf(int index) const {
    // The clamp needs an upper bound of at least 0, which pageCount() ensures even for an empty
    // list.
    return std::clamp(index / kLevelsPerPage, 0, pageCount() - 1);
}

} // namespace gw
