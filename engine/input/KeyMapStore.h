#pragma once
// The key map in play (a World service): read from keymap.json in the data folder as the game
// starts, handed to the input state, and replaced (and written back through AtomicFile) when the
// player changes a binding in the game. Captions that show keys watch `version()` and write
// themselves again when it moves, so a change shows everywhere at once.
//
// A file the game could not read whole (bad JSON, or an entry it had to give its default) is never
// overwritten: the first save keeps it beside the new one as keymap.json.corrupt-N and says so.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/KeyMap.h"

namespace gw {

class World;

class KeyMapStore {
public:
    /// Reads `dataDir`/keymap.json (problems go to the log) and binds it to the world's input.
    /// `createMissing`: a missing file is written with the defaults (a windowed run, which a player
    /// may then edit); otherwise nothing is written until the player changes a binding.
    static KeyMapStore& install(World& world, const std::filesystem::path& dataDir, bool createMissing);
    static KeyMapStore* of(World& world);
    /// The map in play: the store's, or the defaults where there is none.
    static KeyMap mapOf(World& world);

    KeyMapStore(World& world, std::filesystem::path file);

    const KeyMap& map() const { return map_; }
    /// Moves on every change of the map in play.
    int version() const { return version_; }
    const std::filesystem::path& file() const { return file_; }
    /// What was wrong with the file as the game read it (empty when it was good or absent).
    const std::vector<std::string>& loadProblems() const { return loadProblems_; }

    /// Puts `map` in play at once and writes it. Returns false with `error` set when the file could
    /// not be written (the map stays in play for this run; the old file is left as it was). `notice`
    /// gets what else the player should know (the unreadable old file kept aside).
    bool set(const KeyMap& map, std::string* error = nullptr, std::string* notice = nullptr);

private:
    void apply();

    World& world_;
    std::filesystem::path file_;
    KeyMap map_;
    int version_ = 0;
    std::vector<std::string> loadProblems_;
    bool keepAside_ = false; // the file on disk was not read whole: keep it before overwriting
};

} // namespace gw
