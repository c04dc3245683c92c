/*
 * Loads the key map at start-up, registers it as a World service and pushes each replacement to
 * the input before touching the disk. The map takes effect through one private step, which also
 * moves the version that captions watch. Saving comes last, so a failed write costs the player the
 * stored copy but not the controls in play. A file that loaded with problems is renamed before the
 * first save over it.
 */
#include "engine/input/KeyMapStore.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/SdlInput.h"

namespace gw {

namespace fs = std::filesystem;

KeyMapStore::KeyMapStore(World& world, fs::path file) : world_(world), file_(std::move(file)) {}

KeyMapStore& KeyMapStore::install(World& world, const fs::path& dataDir, bool createMissing) {
    auto store = std::make_shared<KeyMapStore>(world, dataDir / KeyMap::kFileName);
    std::error_code ec;
    // Sampled before the load, because loading creates a missing file. Checking the link itself
    // makes a dangling symlink count as existing.
    const bool existed = fs::exists(fs::symlink_status(store->file_, ec));
    if (existed || createMissing) {
        KeyMapLoadResult loaded = KeyMap::load(store->file_);
        for (const auto& e : loaded.errors)
            world.log().error("key map: " + e);
        if (loaded.created)
            world.log().info("key map: wrote the default controls to " + store->file_.string());
        store->map_ = std::move(loaded.map);
        if (existed) store->loadProblems_ = std::move(loaded.errors);
        store->keepAside_ = existed && !store->loadProblems_.empty();
    } else {
        store->map_ = KeyMap::defaults();
    }
    KeyMapStore& ref = *store;
    world.setService<KeyMapStore>(store);
    ref.apply();
    return ref;
}

KeyMapStore* KeyMapStore::of(World& world) {
    return world.service<KeyMapStore>();
}

KeyMap KeyMapStore::mapOf(World& world) {
    if (auto* store = of(world)) return store->map();
    return KeyMap::defaults();
}

void KeyMapStore::apply() {
    // SdlInput keeps its own copy of the map for the sticks, so the change has to go through it
    // when it is there; binding the input alone would update only what bind hands over.
    if (auto* sdl = world_.service<SdlInput>())
        sdl->applyKeyMap(map_);
    else
        map_.bind(world_.input());
    ++version_;
}

bool KeyMapStore::set(const KeyMap& map, std::string* error, std::string* notice) {
    map_ = map;
    apply();
    std::error_code ec;
    if (keepAside_ && fs::exists(fs::symlink_status(file_, ec))) {
        fs::path aside;
        // Takes the first free number: with .corrupt-1 and .corrupt-2 present, the file becomes
        // .corrupt-3.
        for (int n = 1;; ++n) {
            aside = file_;
            aside += ".corrupt-" + std::to_string(n);
            if (!fs::exists(fs::symlink_status(aside, ec))) break;
        }
        fs::rename(file_, aside, ec);
        // Returning here leaves keepAside_ set, so the next change tries the rename again before
        // it writes.
        if (ec) {
            if (error)
                *error = file_.string() + " could not be read whole and could not be kept aside (" +
                         ec.message() + "); it is left as it is and the change is not saved";
            return false;
        }
        if (notice)
            *notice = "the old " + file_.filename().string() + " is kept as " + aside.filename().string();
        world_.log().warning("key map: " + file_.string() + " could not be read whole; kept as " +
                             aside.string());
    }
    keepAside_ = false;
    std::string problem;
    if (map_.save(file_, &problem)) return true;
    if (error) *error = problem;
    world_.log().error("key map: " + problem);
    return false;
}

} // namespace gw
