// The real program fed bad input from the outside: each case ends with the documented exit status and
// a message naming what was wrong, and none of them hangs, aborts or quietly does something else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "tests/support/RunGame.h"

using namespace gw::test;
namespace fs = std::filesystem;

namespace {

// One bad input with the exit status and the text it must produce. In this table 2 means refused
// before play, 3 a script step that failed during play, 1 a trace that could not be written, and 0
// a run that carried on, with a warning where there was something to report.
struct BadRun {
    const char* name;
    std::vector<std::string> args; // "DIR" is replaced by the run's temporary folder
    int status;
    // Searched for in the error output. An empty message is found in any text, so such a row tests
    // the exit status alone.
    const char* message;
};

TEST(HostileInputScenario, EachEndsWithItsExitStatusAndAMessage) {
    // Limits are crossed by plain values: 9999999999 is above the largest int, 2147483647, 1e400
    // is above the largest double, and the alphabet's 26 bytes exceed a field of 16 characters.
    const BadRun runs[] = {
        {"pref wider than an int", {"--set-pref", "TotalCoins=9999999999"}, 2, "expects an integer from"},
        {"pref not UTF-8", {"--set-pref", "PlayerName=\xff"}, 2, "--set-pref expects UTF-8 text"},
        {"quit-after nan", {"--quit-after", "nan"}, 2, "--quit-after expects a number of seconds"},
        {"quit-after inf", {"--quit-after", "inf"}, 2, "--quit-after expects a number of seconds"},
        {"quit-after 1e400", {"--quit-after", "1e400"}, 2, "--quit-after expects a number of seconds"},
        {"empty data folder", {"--data-dir", ""}, 2, "--data-dir expects a folder"},
        {"script is a folder", {"--script", "DIR"}, 2, "DIR: expected a file, but this is a folder"},
        {"script time nan", {"--script", "DIR/nan.txt"}, 2, "DIR/nan.txt:1: expected a time in seconds"},
        // The ad service switches the game's log off as the splash starts; the failed step still shows.
        {"failed step, splash",
         {"--scene", "0", "--script", "DIR/fail.txt"},
         3,
         "DIR/fail.txt:1: no object at //NoSuchControl"},
        {"failed step, city",
         {"--scene", "2", "--script", "DIR/fail.txt"},
         3,
         "DIR/fail.txt:1: no object at //NoSuchControl"},
        {"call argument too wide",
         {"--scene", "1", "--script", "DIR/wide.txt"},
         3,
         "DIR/wide.txt:1: expected an int from -2147483648 to 2147483647, got '99999999999'"},
        {"unknown key name",
         {"--scene", "1", "--script", "DIR/key.txt"},
         2,
         "DIR/key.txt:1: key expects a key name SDL knows"},
        {"script with a byte-order mark", {"--scene", "1", "--script", "DIR/bom.txt"}, 0, ""},
        {"scene with a blank", {"--scene", " 1"}, 2, "--scene expects an integer from 0 to 3"},
        {"trace onto the preferences",
         {"--trace", "DIR/data/prefs.json"},
         2,
         "is the data folder's own prefs.json"},
        {"trace onto a full disk",
         {"--scene", "1", "--trace", "/dev/full", "--quit-after", "1"},
         1,
         "cannot write the trace file /dev/full (No space left on device)"},
        {"data folder that is a file",
         {"--data-dir", "DIR/nan.txt", "--quit-after", "1"},
         0,
         "the data folder DIR/nan.txt cannot be written"},
        {"a stored name too long for its field",
         {"--scene", "1", "--set-pref", "PlayerName=ABCDEFGHIJKLMNOPQRSTUVWXYZ", "--quit-after", "1"},
         0,
         "the stored PlayerName (26 bytes) does not fit the name field (at most 16 characters"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        // A new folder for each row, so preferences or traces left by one run cannot change the
        // outcome of another.
        TempDir dir;
        dir.write("nan.txt", "nan quit\n");
        // The quit at 3 seconds would end the run normally, so status 3 has to come from the
        // failed tap. The wide.txt script below works the same way.
        dir.write("fail.txt", "0.5 tap //NoSuchControl\n3 quit\n");
        dir.write("wide.txt", "0.5 call //MenuManager MainMenu_Manger.SelectLevel 99999999999\n3 quit\n");
        dir.write("key.txt", "0.1 key down NoSuchKey\n");
        // The literal is split because a hex escape takes in as many hex digits as follow it;
        // joined up, \xBF and the 0 of 0.5 would be read as one number too large for a char.
        dir.write("bom.txt", "\xEF\xBB\xBF"
                             "0.5 quit\n");
        // These come first so that a row can give --data-dir or --quit-after again with its own
        // value. The 10 seconds are there to end a run whose row sets no limit.
        std::vector<std::string> args = {"--headless", "--data-dir", dir.file("data"), "--quit-after", "10"};
        // Taken by value, because the marker is replaced in place and the table is const. With a
        // folder /tmp/x, "DIR/nan.txt" becomes "/tmp/x/nan.txt".
        for (std::string a : r.args) {
            if (auto at = a.find("DIR"); at != std::string::npos) a.replace(at, 3, dir.path.string());
            args.push_back(a);
        }
        auto run = runGame(args);
        EXPECT_EQ(run.status, r.status) << run.err;
        std::string message = r.message;
        // The message gets the same replacement as the arguments, since the game reports the path
        // it was given.
        if (auto at = message.find("DIR"); at != std::string::npos) message.replace(at, 3, dir.path.string());
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
}

TEST(HostileInputScenario, WithoutADisplayTheGameSaysSoAndExitsOne) {
    TempDir dir;
    auto run = runGame({"--quit-after", "1", "--data-dir", dir.file("data")},
                       {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("no window could be opened (no display found"), std::string::npos) << run.err;
    // Headless runs need no display.
    auto headless = runGame({"--headless", "--quit-after", "1", "--data-dir", dir.file("data")},
                            {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(headless.status, 0) << headless.err;
}

TEST(HostileInputScenario, APipeNamedPrefsDoesNotHangTheStart) {
    TempDir dir;
    fs::create_directories(dir.path / "data");
    // Opening a pipe for reading normally waits until something opens it for writing, and nothing
    // here does. A game that simply opened its preferences would hang at the start.
    ASSERT_EQ(::mkfifo((dir.path / "data" / "prefs.json").c_str(), 0600), 0);
    auto run = runGame({"--headless", "--quit-after", "1", "--data-dir", dir.file("data")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("prefs.json is a pipe, not a file; starting from defaults, not saving"),
              std::string::npos)
        << run.err;
    // The pipe must still be a pipe afterwards: saving on exit may not replace it with an ordinary
    // file.
    EXPECT_EQ(fs::status(dir.path / "data" / "prefs.json").type(), fs::file_type::fifo);
}

TEST(HostileInputScenario, WithNoHomeTheGameSaysWhereItKeepsItsData) {
    TempDir dir;
    // The variables are set to empty strings, yet the message calls them not set, so empty has to
    // count the same as absent.
    for (const auto& env : {std::map<std::string, std::string>{{"HOME", ""}, {"XDG_DATA_HOME", ""}},
                            std::map<std::string, std::string>{{"HOME", ""}}}) {
        // There is no --data-dir here, because naming a folder would bypass the fallback under
        // test. The last argument is the folder in which .groundwork is expected to appear.
        auto run = runGame({"--headless", "--quit-after", "0.5"}, env, {}, dir.path.string());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(
            run.err.find("neither XDG_DATA_HOME nor HOME is set; keeping preferences and analytics in " +
                         (dir.path / ".groundwork").string()),
            std::string::npos)
            << run.err;
        // Both rounds share one temporary folder, so the second also covers a .groundwork that
        // already exists.
        EXPECT_TRUE(fs::is_directory(dir.path / ".groundwork"));
    }
}

// An error says where and what was expected, never what the file holds: it may be a link to a file
// the player should not see printed.
TEST(HostileInputScenario, ErrorsNeverQuoteAFilesContent) {
    TempDir dir;
    fs::create_directories(dir.path / "data");
    // The stray word starts at column 7, after the brace, the quoted key, the colon and a blank.
    // That is the place the message has to give without repeating the word.
    dir.write("data/prefs.json", "{\"a\": secretword}");
    auto prefs = runGame({"--headless", "--quit-after", "0.5", "--data-dir", dir.file("data")});
    EXPECT_EQ(prefs.status, 0) << prefs.err;
    EXPECT_NE(prefs.err.find("line 1, column 7: expected valid JSON"), std::string::npos) << prefs.err;
    EXPECT_EQ(prefs.err.find("secretword"), std::string::npos) << prefs.err;
    fs::create_directories(dir.path / "assets/prefabs");
    // The number is too large for a double and runs straight into the word, so a message that
    // quoted the number as read could give the word away too.
    dir.write("assets/prefabs/p.json", "{\"name\": \"P\", \"x\": 1e999secretword}");
    dir.write("script.txt", "secretword 1 2\n");
    // Covers the other two readers, the asset check and the script parser. The script has the word
    // where a time belongs.
    for (const auto& run : {runGame({"--check-assets"}, {{"GROUNDWORK_ASSETS_DIR", dir.file("assets")}}),
                            runGame({"--headless", "--script", dir.file("script.txt")})}) {
        // Not zero is enough here, as the two runs fail in different ways; what matters is that
        // the text says what was expected and leaves the word out.
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find("expected"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("secretword"), std::string::npos) << run.err;
    }
}

TEST(HostileInputScenario, FormatAssetsReadsThroughTheSharedReader) {
    TempDir dir;
    fs::create_directories(dir.path / "prefabs");
    dir.write("prefabs/a.json", "{\"name\": \"A\"}\n");
    // A sparse file: large to the reader, nothing on the disk.
    std::ofstream(dir.path / "prefabs/huge.json").close();
    // 17u << 20 is 17825792 bytes, just over the limit of 16777216, which is 16 << 20. The file
    // has to exist before it can be resized, which is why the line above creates it.
    fs::resize_file(dir.path / "prefabs/huge.json", (17u << 20));
    auto run = runGame({"--format-assets", "--check"}, {{"GROUNDWORK_ASSETS_DIR", dir.path.string()}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("huge.json: expected a file of at most 16777216 bytes"), std::string::npos)
        << run.err;
}

TEST(HostileInputScenario, CheckAssetsRefusesFilesFromOutsideTheAssetsFolder) {
    TempDir dir;
    fs::create_directories(dir.path / "prefabs");
    // The first four rows name files outside the folder, by a relative climb or an absolute path.
    // "ui/../../../etc/passwd" starts inside and still ends two levels above the root, so looking
    // at the first part of a path is not enough. /dev/zero has no end, so reading it whole would
    // never finish. The last row is a bad value rather than a path.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "Text", "font": "../../etc/passwd"})", "/components/0/font"},
        {R"({"type": "Text", "font": "/dev/zero"})", "/components/0/font"},
        {R"({"type": "Image", "sprite": "/etc/passwd"})", "/components/0/sprite"},
        {R"({"type": "Image", "sprite": "ui/../../../etc/passwd"})", "/components/0/sprite"},
        {R"({"type": "Slider", "direction": 7})", "/components/0/direction"},
    };
    // A referenced template that is a pipe is named as one, not as missing.
    ASSERT_EQ(::mkfifo((dir.path / "prefabs" / "pipe.json").c_str(), 0600), 0);
    dir.write("prefabs/p.json", R"({"name": "P", "children": [{"prefab": "asset:prefabs/pipe.json"}]})");
    auto pipe = runGame({"--check-assets"}, {{"GROUNDWORK_ASSETS_DIR", dir.path.string()}});
    EXPECT_EQ(pipe.status, 1) << pipe.err;
    EXPECT_NE(pipe.err.find("assets/prefabs/pipe.json is a pipe, not a file"), std::string::npos) << pipe.err;
    // The pipe goes away before the loop, so the failures below come from the component under
    // test.
    fs::remove(dir.path / "prefabs" / "pipe.json");
    for (const auto& [component, place] : cases) {
        SCOPED_TRACE(component);
        // Overwrites the file that referred to the pipe. The component is the sole entry of the
        // array, which is why the expected places start with /components/0.
        dir.write("prefabs/p.json", std::string(R"({"name": "P", "components": [)") + component + "]}");
        auto run = runGame({"--check-assets"}, {{"GROUNDWORK_ASSETS_DIR", dir.path.string()}});
        EXPECT_EQ(run.status, 1) << run.err;
        // The place is followed directly by ": expected", so the problem has to be reported at the
        // field itself, not at the component around it.
        EXPECT_NE(run.err.find(std::string("prefabs/p.json: at ") + place + ": expected"), std::string::npos)
            << run.err;
    }
}

} // namespace
