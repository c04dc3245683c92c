#pragma once
// Where the game's assets are: set by hand, beside an installed binary, or in the source tree of
// the build that made this binary.
#include <filesystem>
#include <string>

namespace gw {

class AssetLocator {
public:
    enum class Origin { Environment, Installed, BuildTree, None };

    struct Found {
        std::filesystem::path dir;
        Origin origin = Origin::None;
    };

    /// What the search looks at; `forThisProgram` fills it from the environment, the running
    /// binary and what the build compiled in.
    struct Places {
        /// $GROUNDWORK_ASSETS_DIR (empty when unset).
        std::string environment;
        /// The running binary, symbolic links resolved.
        std::filesystem::path executable;
        /// The installed assets folder relative to the installed binary's folder.
        std::filesystem::path installedRelative;
        /// The folder the build wrote the binary to, and the source tree's assets.
        std::filesystem::path buildDir;
        std::filesystem::path sourceAssets;
    };

    /// $GROUNDWORK_ASSETS_DIR when set (as given, so a broken folder is reported, not skipped),
    /// else the installed tree beside the binary, else the source tree, but only for the build's
    /// own binary: an installed copy never falls back to a checkout it happens to find.
    static Found find(const Places& places);
    static Places forThisProgram(const char* argv0);
    /// One line for --version: the folder and the rule that found it, or where it looked.
    static std::string describe(const Found& found, const Places& places);
    /// Whether the running binary is the build's own (not an installed copy).
    static bool isBuildBinary(const Places& places);
};

} // namespace gw
