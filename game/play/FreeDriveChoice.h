#pragma once
// What a free drive may be and how the menu hands one to the gameplay scene. A player drives, in
// either world, any machine met in a level finished in either; the drive takes place where a level
// of that machine in that world is played (its start spot, its props), the newest such level the
// player has finished, else the first. The menu's choice reaches the gameplay scene as three
// preferences, the first of them a one-shot flag the scene clears as it starts, so a run killed in
// a free drive still opens its next level as a level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/PlayerType.h"

namespace gw {

class LevelCatalogue;
class PrefsStore;

class FreeDriveChoice {
public:
    /// 1 while a free drive waits for its gameplay scene; cleared as the scene starts.
    static constexpr const char* kPendingKey = "FreeDrive";
    /// The world: 0 city, 1 off-road.
    static constexpr const char* kWorldKey = "FreeDriveWorld";
    /// The machine, by the data name levels use for it ("excavator"): kinds added since the design
    /// take their `PlayerType` value from the registry, so the value is never stored.
    static constexpr const char* kKindKey = "FreeDriveKind";

    struct Request {
        int world = 0;
        /// `kPlayerTypeFromRegistry` when the stored name is no kind the game has.
        PlayerType kind = PlayerType::truck;
        std::string machine; // the stored name
    };

    /// Whether level `index` of `levels` has been finished: a best result is stored, or a later
    /// level has been unlocked from it.
    static bool finished(const PrefsStore& prefs, const LevelCatalogue& levels, int index);
    /// The kinds of every level finished in either world, each once, in the registry's order.
    static std::vector<PlayerType> machinesMet(const PrefsStore& prefs, const LevelCatalogue& city,
                                               const LevelCatalogue& offRoad);
    /// The kinds of `met` that `world` has a level of (the off-road world has no tower crane).
    static std::vector<PlayerType> machinesIn(const LevelCatalogue& world,
                                              const std::vector<PlayerType>& met);
    /// Whether a world can be driven in: the city always, off-road once its mode is open.
    static bool worldOpen(const PrefsStore& prefs, int world);
    /// The level whose place and props a drive of `kind` in `world` uses: the newest finished one
    /// of that kind, else the first of that kind; -1 when the world has no level of it.
    static int placeOf(const PrefsStore& prefs, const LevelCatalogue& world, PlayerType kind);

    /// Asks for a free drive of `kind` in `world` at the next gameplay scene.
    static void request(PrefsStore& prefs, int world, PlayerType kind);
    /// The free drive asked for, if one is pending; clears the flag either way.
    static std::optional<Request> take(PrefsStore& prefs);

    /// Analytics: "FreeDrive" + world + machine + what, e.g. "FreeDriveCityExcavatorStart",
    /// "FreeDriveOffRoadDumperTaskDone".
    static std::string eventName(int world, PlayerType kind, std::string_view what);
    /// "CITY" or "OFF-ROAD".
    static std::string worldTitle(int world);
};

} // namespace gw
