#pragma once
// The maintainers' view of every level: a line a level with its mode, number, vehicle kind, time and
// objective, how the player bot last did on it (its time and the margin left) and what the level
// asked of it (steps, tightest zone, route driven), read from the results the bot's level tests
// write. `groundwork --list-levels` prints it.
#include <iosfwd>
#include <string>

namespace gw {

class AssetDatabase;

class LevelOverview {
public:
    /// Writes the overview of both catalogues to `out`. `resultsDir` holds the bot's results, one
    /// "<mode>-<index>.json" a level (empty: none); a level without one shows "—". Returns false (with a
    /// message on `err`) when a catalogue cannot be read.
    static bool print(AssetDatabase& assets, const std::string& resultsDir, std::ostream& out,
                      std::ostream& err);
};

} // namespace gw
