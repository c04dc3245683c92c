#pragma once
// One mode's list of levels as the rest of the game sees it: how many there are, which record is
// which, which scene plays them, which preferences keys hold their progress, how the next one is
// unlocked and how the menu pages them. City and off-road differ only in the facts below, so the
// menu, level play and the asset check ask this instead of keeping their own numbers.
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace gw {

class CityLevelsData;
class Component;
class OffRoadLevelsData;
struct Levels;

class LevelCatalogue {
public:
    /// What is fixed about a mode, whatever its catalogue holds.
    struct Mode {
        int mode;
        const char* file;            // the catalogue asset, inside assets/
        const char* componentType;   // its component's data name
        const char* recordsField;    // the array of level records
        const char* unlockKey;       // the highest unlocked index
        const char* selectedKey;     // the index chosen in the menu
        const char* allCompletedKey; // raised after the last level, consumed by the menu
        const char* eventStem;       // analytics: stem + n + "Start" / "Complete" / "Fail"
        const char* resultStem;      // the best result's keys: stem + n + "Stars" / "BestTimeLeft"
        int scene;                   // build index of the gameplay scene
    };
    static constexpr int kCityMode = 0;
    static constexpr int kOffRoadMode = 1;
    /// Level buttons on one page of a mode's list.
    static constexpr int kLevelsPerPage = 10;
    /// The city level (0-based) whose completion opens the off-road mode: the 15th.
    static constexpr int kOffRoadOpensAfter = 14;

    /// The two modes, city first.
    static const std::vector<Mode>& modes();
    /// The facts of mode 0 or 1; nullptr for any other value.
    static const Mode* modeInfo(int mode);
    /// The mode whose catalogue is the asset `relPath`; nullptr when none is.
    static const Mode* modeOfFile(const std::string& relPath);
    /// Fewest records a catalogue of `mode` may hold: one, and for the city the level that opens
    /// the off-road mode.
    static int minimumSize(int mode) { return mode == kCityMode ? kOffRoadOpensAfter + 1 : 1; }
    /// Whether the off-road mode is open with "TotalLevelsUnlocked" at `cityUnlocked`.
    static bool offRoadOpen(int cityUnlocked) { return cityUnlocked > kOffRoadOpensAfter; }

    /// No catalogue: no levels (a mode other than 0 and 1, or a catalogue not set).
    LevelCatalogue() = default;
    explicit LevelCatalogue(const CityLevelsData* city);
    explicit LevelCatalogue(const OffRoadLevelsData* offRoad);
    /// The catalogue of `mode` among the two given.
    static LevelCatalogue of(int mode, const CityLevelsData* city, const OffRoadLevelsData* offRoad);

    /// 0 city, 1 off-road, -1 without a catalogue.
    int mode() const { return info_ ? info_->mode : -1; }
    const Mode* info() const { return info_; }
    /// Records in the catalogue's array (0 once the catalogue has gone).
    int size() const;
    /// The record at `index`, or nullptr when there is none.
    const Levels* record(int index) const;
    /// Whether `index` is the last level of the mode (or beyond it).
    bool isLast(int index) const { return index >= size() - 1; }
    /// Gameplay scene of the mode; -1 without a catalogue.
    int scene() const { return info_ ? info_->scene : -1; }

    /// The unlock value after completing level `index` with `unlocked` stored: only completing the
    /// newest unlocked level opens one more, and never past the last level.
    int unlockedAfter(int index, int unlocked) const;
    /// Whether the first completion of level `index` announces the off-road mode.
    bool opensOffRoad(int index) const { return mode() == kCityMode && index == kOffRoadOpensAfter; }

    /// Pages of the mode's level list (at least 1, so an empty list still shows its page).
    int pageCount() const;
    /// The page that shows level `index`, kept within the pages there are.
    int pageOf(int index) const;

private:
    LevelCatalogue(const Mode* info, const Component* owner, const std::vector<Levels>* records);
    const std::vector<Levels>* records() const { return owner_ ? records_ : nullptr; }
    const Mode* info_ = nullptr;
    Ref<const Component> owner_;
    const std::vector<Levels>* records_ = nullptr;
};

} // namespace gw
