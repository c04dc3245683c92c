/*
 * Settles which folder the program reads its assets from. forThisProgram gathers the candidate
 * places, find tries them in a fixed order and stops at the first match, and describe turns the
 * outcome into one line of text. Both find and describe take the same Places, so the message names
 * the folder that was tested.
 */
#include "app/AssetLocator.h"

#include <cstdlib>

namespace gw {

namespace fs = std::filesystem;

namespace {
// A folder counts as assets when it holds a "scenes" directory. The error_code form makes a
// missing or unreadable folder a plain no, not an exception.
bool looksLikeAssets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "scenes", ec);
}

fs::path installedDir(const AssetLocator::Places& p) {
    // Works on the text alone: /opt/g/bin/app with ../share/g gives /opt/g/share/g.
    return (p.executable.parent_path() / p.installedRelative).lexically_normal();
}
} // namespace

bool AssetLocator::isBuildBinary(const Places& p) {
    std::error_code ec;
    // Compares the folders themselves, so two spellings of one folder match; a failed lookup
    // leaves false.
    return !p.buildDir.empty() && fs::equivalent(p.executable.parent_path(), p.buildDir, ec);
}

AssetLocator::Found AssetLocator::find(const Places& p) {
    // A folder named on purpose wins: maintainers run the build's and an installed binary on a
    // fixture or a mod with it, and it is unset in a player's session.
    if (!p.environment.empty()) return {p.environment, Origin::Environment};
    if (fs::path dir = installedDir(p); looksLikeAssets(dir)) return {dir, Origin::Installed};
    if (isBuildBinary(p) && looksLikeAssets(p.sourceAssets)) return {p.sourceAssets, Origin::BuildTree};
    return {};
}

AssetLocator::Places AssetLocator::forThisProgram(const char* argv0) {
    Places p;
    // A variable set to an empty string counts as unset.
    if (const char* dir = std::getenv("GROUNDWORK_ASSETS_DIR"); dir && *dir) p.environment = dir;
    std::error_code ec;
    p.executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec) p.executable = fs::weakly_canonical(fs::absolute(argv0, ec), ec);
    p.installedRelative = GROUNDWORK_INSTALLED_ASSETS;
    p.buildDir = GROUNDWORK_BUILD_BINARY_DIR;
    p.sourceAssets = GROUNDWORK_SOURCE_ASSETS;
    return p;
}

std::string AssetLocator::describe(const Found& found, const Places& p) {
    switch (found.origin) {
    case Origin::Environment:
        return "assets: " + found.dir.string() + " (GROUNDWORK_ASSETS_DIR)";
    case Origin::Installed:
        return "assets: " + found.dir.string() + " (installed beside the binary)";
    case Origin::BuildTree:
        return "assets: " + found.dir.string() + " (the build's source tree)";
    case Origin::None:
        break;
    }
    return "assets: none found (not in " + installedDir(p).string() +
           " beside the binary, which is not the build's own; GROUNDWORK_ASSETS_DIR names a folder)";
}

} // namespace gw
