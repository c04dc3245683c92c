/*
 * Turns the program's arguments into a checked set of options, and holds the table from which the
 * help text is built. Parsing goes through the arguments once from left to right, converting and
 * range-checking values as it meets them, and then tests the rules that span several flags, since
 * those may come in any order. A bad argument ends the parse with an exception, so a caller never
 * gets a half-filled result. The option table and the parser's chain of comparisons are separate:
 * a new flag has to be added to both. The data folder default comes from the environment, not from
 * the parser.
 */
#include "engine/platform/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/core/DataFile.h"

namespace gw {

namespace {
// Being noreturn, it lets callers use it as a plain statement: the code after a failed check can
// rely on the check having passed.
[[noreturn]] void fail(const std::string& msg) {
    throw std::invalid_argument(msg + " (see groundwork --help)");
}

// strtod stops at the first character it can't use, so the whole text was a number only if `end`
// reached the terminator: "5s" stops at 's' and is refused. errno is cleared first because strtod
// sets it on a range error but doesn't reset it on success.
double number(const std::string& flag, const std::string& v) {
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(v.c_str(), &end);
    // "nan" and "inf" parse as numbers but would never be reached.
    if (v.empty() || std::isspace(static_cast<unsigned char>(v[0])) || *end != '\0' || errno != 0 ||
        !std::isfinite(d) || d < 0 || d > CommandLine::kMaxSeconds)
        fail(flag + " expects a number of seconds from 0 to " +
             std::to_string(int(CommandLine::kMaxSeconds)) + ", got '" + v + "'");
    return d;
}

/// Optional sign and digits only: what --set-pref stores as an integer.
bool looksInteger(const std::string& s) {
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // Empty text and a lone sign have no digit left to check, and without this test they would
    // pass the loop below as integers.
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Both bounds are inclusive. They are compared while the value is still a long, so the narrowing
// to int at the end can't change it. A leading plus sign is accepted, as strtol takes it: "+2"
// gives 2.
int integer(const std::string& flag, const std::string& v, int lo, int hi) {
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(v.c_str(), &end, 10);
    // strtol would skip leading blanks: " 1" is not what a caller meant by 1.
    if (v.empty() || std::isspace(static_cast<unsigned char>(v[0])) || *end != '\0' || errno != 0 || n < lo ||
        n > hi)
        fail(flag + " expects an integer from " + std::to_string(lo) + " to " + std::to_string(hi) +
             ", got '" + v + "'");
    return static_cast<int>(n);
}
} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    // Files and times are gathered apart and paired after the loop, so "--screenshot a
    // --screenshot b --screenshot-at 1 --screenshot-at 2" gives a at 1 s and b at 2 s.
    std::vector<std::string> shotFiles;
    std::vector<std::pair<double, std::string>> shotTimes; // with the text given, for the messages
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, even one that starts with dashes, and
        // moves `i` past it so that the loop doesn't read it as a flag. `a` refers to the element
        // in `args`, not to the index, so it still names the flag afterwards. Call it once per
        // value.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) fail(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless")
            c.headless = true;
        else if (a == "--data-dir") {
            c.dataDir = value();
            // An empty folder name would quietly mean the player's real data folder.
            if (c.dataDir.empty()) fail("--data-dir expects a folder, got ''");
        } else if (a == "--scene")
            c.scene = integer(a, value(), 0, 3);
        else if (a == "--quit-after")
            c.quitAfter = number(a, value());
        else if (a == "--script")
            c.script = value();
        else if (a == "--trace")
            c.trace = value();
        else if (a == "--autoplay")
            c.autoplay = true;
        else if (a == "--soak") {
            std::string v = value();
            // Nine digits at most fit a 32-bit unsigned, and digits alone rule out signs and
            // blanks, so the stoul below can't throw an exception of its own in place of this
            // message.
            if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos)
                fail("--soak expects a seed, a whole number from 0 to 999999999, got '" + v + "'");
            c.soakSeed = static_cast<unsigned>(std::stoul(v));
            c.autoplay = true;
        } else if (a == "--system-memory")
            c.systemMemoryMB = integer(a, value(), 1, 1 << 30);
        else if (a == "--quality")
            c.quality = integer(a, value(), 0, 3);
        else if (a == "--network") {
            c.network = value();
            if (c.network != "online" && c.network != "offline") fail("--network expects online or offline");
        } else if (a == "--ads") {
            c.ads = value();
            if (c.ads != "fill" && c.ads != "nofill" && c.ads != "closed-early" && c.ads != "off")
                fail("--ads expects fill, nofill, closed-early or off");
        } else if (a == "--set-pref") {
            std::string kv = value();
            // The first '=' splits the text, so "a=b=c" gives key "a" and value "b=c". "a=" is
            // accepted with an empty value, while "=x" has no key and is refused.
            auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) fail("--set-pref expects KEY=VALUE, got '" + kv + "'");
            if (!DataFile::validUtf8(kv)) fail("--set-pref expects UTF-8 text");
            std::string key = kv.substr(0, eq), val = kv.substr(eq + 1);
            // The number is parsed just to check its range; the preference is passed on as text.
            // "3000000000" looks like an integer but exceeds INT_MAX and fails, whereas "1.5" or
            // "12a" goes through unchecked. errno catches what overflows even a long long.
            if (looksInteger(val)) {
                errno = 0;
                long long n = std::strtoll(val.c_str(), nullptr, 10);
                if (errno != 0 || n < INT_MIN || n > INT_MAX)
                    fail("--set-pref " + key + " expects an integer from " + std::to_string(INT_MIN) +
                         " to " + std::to_string(INT_MAX) + ", got '" + val + "'");
            }
            // Pairs keep the order given, and a repeated key is kept as a further pair.
            c.setPrefs.emplace_back(std::move(key), std::move(val));
        } else if (a == "--screenshot") {
            shotFiles.push_back(value());
            if (shotFiles.back().empty()) fail("--screenshot expects a file name, got ''");
        } else if (a == "--screenshot-at") {
            std::string v = value();
            shotTimes.emplace_back(number(a, v), v);
        } else if (a == "--check-assets")
            c.checkAssets = true;
        else if (a == "--format-assets")
            c.formatAssets = true;
        else if (a == "--list-levels")
            c.listLevels = true;
        else if (a == "--bot-results")
            c.botResults = value();
        else if (a == "--check")
            c.formatCheck = true;
        else if (a == "--help" || a == "-h")
            c.help = true;
        else if (a == "--version")
            c.version = true;
        else
            fail("unknown option '" + a + "'");
    }
    // These checks wait until all arguments are read. They also run when --help or --version is
    // given.
    if (shotFiles.empty() && !shotTimes.empty()) fail("--screenshot-at needs --screenshot FILE");
    // One picture may leave out its time; several pair up in order, the n-th file with the n-th time.
    if (shotFiles.size() == 1 && shotTimes.empty()) shotTimes.emplace_back(1.0, "1");
    if (shotTimes.size() != shotFiles.size())
        fail("--screenshot-at given " + std::to_string(shotTimes.size()) + " time(s) for " +
             std::to_string(shotFiles.size()) + " --screenshot file(s): give one after each --screenshot");
    for (std::size_t i = 0; i < shotFiles.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (shotFiles[j] == shotFiles[i])
                fail("--screenshot " + shotFiles[i] +
                     " is given twice: the later picture would replace the earlier");
        // Equal times are refused too: 2 followed by 2 fails, 2 followed by 2.5 passes. The
        // messages quote the time as it was typed.
        if (i > 0 && shotTimes[i].first <= shotTimes[i - 1].first)
            fail("--screenshot-at " + shotTimes[i].second + " for " + shotFiles[i] + " is not after " +
                 shotTimes[i - 1].second + " for " + shotFiles[i - 1] + ": the times must rise");
        c.screenshots.push_back({shotFiles[i], shotTimes[i].first});
    }
    if (c.formatCheck && !c.formatAssets) fail("--check goes with --format-assets");
    if (!c.botResults.empty() && !c.listLevels) fail("--bot-results goes with --list-levels");
    return c;
}

const char* CommandLine::summary() {
    return "construction vehicles against the clock, in the city and off-road";
}

std::span<const CommandLine::OptionHelp> CommandLine::options() {
    // Static storage keeps the table alive after the return, which the returned span depends on.
    static constexpr OptionHelp table[] = {
        {"--headless", "", "no window and no sound; fixed frames of 1/60 s, as fast as possible"},
        {"--data-dir", "DIR",
         "where preferences and analytics live\n"
         "(default $XDG_DATA_HOME/groundwork or ~/.local/share/groundwork)"},
        {"--scene", "N", "start at scene N: 0 splash, 1 menu, 2 city level, 3 off-road level"},
        {"--quit-after", "SECONDS", "quit after this much real time"},
        {"--script", "FILE",
         "timed actions, one a line: <seconds> <action> <args>\n"
         "tap|press|release PATH, drag PATH DX DY, slider PATH VALUE,\n"
         "text PATH STRING, key down|up NAME, axis NAME VALUE,\n"
         "call PATH Type.Operation [ARG], snapshot PATH, quit"},
        {"--trace", "FILE",
         "write what happens as JSON lines (scene, analytics, pref, active,\n"
         "text, timescale, log, snapshot)"},
        {"--autoplay", "", "let the player bot play"},
        {"--soak", "SEED", "the bot plays while random pauses, taps, drags and keys get in its way"},
        {"--system-memory", "MB", "pretend the machine has this much memory"},
        {"--quality", "N",
         "start at the engine's quality level N (0 to 3); the menu still sets\n"
         "the stored choice when it starts"},
        {"--network", "online|offline", "pretend the network is up or down"},
        {"--ads", "fill|nofill|closed-early|off",
         "how the stand-in ad network behaves (off: a run without ads)"},
        {"--set-pref", "KEY=VALUE", "write a preference before the first scene (repeatable)"},
        {"--screenshot", "FILE", "save a PNG of the window ..."},
        {"--screenshot-at", "SECONDS",
         "... at this time (default 1 s); give both again for more pictures,\n"
         "in order, each at a later time"},
        {"--check-assets", "", "validate every asset and level, then exit"},
        {"--format-assets", "[--check]",
         "write every asset in the one asset style (with --check: change\n"
         "nothing, list the files that are not in it and fail if any), then exit"},
        {"--list-levels", "[--bot-results DIR]",
         "a line a level: mode, number, vehicle kind, time, the bot's last time\n"
         "and margin (from the bot's level tests), objective; then exit"},
        {"--help, -h", "", "print this and exit"},
        {"--version", "", "print the version and where the assets were found, then exit"},
    };
    return table;
}

std::string CommandLine::usage() {
    // The texts start in one column; an option too long for the space before it has its own line.
    constexpr std::size_t column = 27;
    std::string out = std::string("Usage: groundwork [options]\n\nGroundwork: ") + summary() + ".\n\n";
    for (const OptionHelp& o : options()) {
        std::string head = std::string("  ") + o.names;
        if (*o.argument) head += std::string(" ") + o.argument;
        out += head;
        // "  --quit-after SECONDS" is 22 characters and gets 5 spaces. A head of 27 or more moves
        // its text to the next line, so at least one space always separates the two.
        if (head.size() < column)
            out.append(column - head.size(), ' ');
        else
            out += "\n" + std::string(column, ' ');
        // A line break inside a text is followed by the same indent, so continuation lines start
        // in the text column too.
        for (const char* c = o.text; *c; ++c) {
            out += *c;
            if (*c == '\n') out.append(column, ' ');
        }
        out += '\n';
    }
    return out;
}

std::string CommandLine::defaultDataDir() {
    // An empty variable counts as unset; otherwise the path would begin at the file system's root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/groundwork";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/groundwork";
    return ".groundwork";
}

bool CommandLine::hasHome() {
    // Has to test the same variables in the same way as defaultDataDir, or it would misreport when
    // the working-folder fallback is used.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    return (xdg && *xdg) || (home && *home);
}

} // namespace gw
