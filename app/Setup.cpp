#include "app/Setup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

void registerAllTypes(TypeRegistry& types) {
    (void)types;
}

std::vector<std::string> buildScenes() {
    return {"scenes/splash.json", "scenes/menu.json", "scenes/city.json", "scenes/offroad.json"};
}

std::string findAssetsDir(const char* argv0) {
    namespace fs = std::filesystem;
    // Maintainers point the game at another assets folder (a mod, a broken fixture) with this.
    if (const char* dir = std::getenv("GROUNDWORK_ASSETS_DIR"); dir && *dir) return dir;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    fs::path beside = exe.parent_path() / "assets";
    if (fs::is_directory(beside / "scenes", ec)) return beside.string();
    return GROUNDWORK_ASSETS_DIR;
}

int checkAssets(std::shared_ptr<AssetDatabase> db) {
    auto files = db->listFiles();
    if (files.empty()) {
        std::fprintf(stderr, "check-assets: no assets found in %s\n", db->root().c_str());
        return 1;
    }
    World scratch;
    registerAllTypes(scratch.types());
    scratch.log().setEnabled(false);
    for (const auto& f : files) {
        auto problems = db->check(scratch, f);
        if (problems.empty()) continue;
        for (const auto& p : problems)
            std::fprintf(stderr, "%s\n", p.text().c_str());
        std::fprintf(stderr, "check-assets: %zu problem(s) in %s\n", problems.size(), f.c_str());
        return 1;
    }
    std::printf("check-assets: %zu files OK\n", files.size());
    return 0;
}

} // namespace gw
