#pragma once
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gw {

/// What the command line asked for. Parsing refuses unknown flags and bad values with a message
/// that points to --help.
struct CommandLine {
    /// Times on the command line (--quit-after, --screenshot-at) are at most a day.
    static constexpr double kMaxSeconds = 86400.0;

    bool headless = false;
    std::string dataDir;
    int scene = 0;
    double quitAfter = -1.0;
    std::string script;
    std::string trace;
    bool autoplay = false;
    /// With a value: the player bot plays with a restless second player seeded by it (implies autoplay).
    std::optional<unsigned> soakSeed;
    std::optional<int> systemMemoryMB;
    /// The engine's quality level from the start, as the menu would set it (0 to 3).
    std::optional<int> quality;
    std::string network = "online";
    std::string ads = "fill";
    std::vector<std::pair<std::string, std::string>> setPrefs;
    /// A PNG of the window to save at a time of the run (--screenshot FILE --screenshot-at SECONDS).
    struct ScreenshotAt {
        std::string file;
        double seconds = 1.0;
    };
    /// In the order given, each later than the one before.
    std::vector<ScreenshotAt> screenshots;
    bool checkAssets = false;
    bool formatAssets = false;
    /// Print every level with the bot's last result and exit.
    bool listLevels = false;
    /// Where the bot's level tests leave their results (empty: the build's own folder).
    std::string botResults;
    /// With formatAssets: only report the files that are not in the style.
    bool formatCheck = false;
    bool help = false;
    bool version = false;

    /// One line of --help: the option (with its alternatives), what follows it, and what it does
    /// (lines apart where the help breaks them). The manual page is made from the same table.
    struct OptionHelp {
        const char* names;
        const char* argument;
        const char* text;
    };

    /// Throws std::invalid_argument with a one-line message for the user.
    static CommandLine parse(const std::vector<std::string>& args);
    /// What the program is, in one line: --help's and the manual page's.
    static const char* summary();
    /// Every option, in the order --help lists them.
    static std::span<const OptionHelp> options();
    static std::string usage();
    /// $XDG_DATA_HOME/groundwork, else ~/.local/share/groundwork; with neither set (or both empty),
    /// ".groundwork" in the working folder.
    static std::string defaultDataDir();
    /// False when defaultDataDir has no home to go by.
    static bool hasHome();
};

} // namespace gw
