/*
 * Checks the layer around the game: reading the command line, parsing and playing input scripts,
 * loading scenes, and the services for links, memory, quality and quitting. Parsing is tested on
 * plain strings first, including the wording of refusals. The tests that need a running world
 * share a fixture that registers small components and gathers the world's trace lines, and they
 * judge a run by those lines and by the world's state. Script actions, scene loads and their
 * listeners take effect only as frames are stepped, so the order of attach, request and step
 * matters throughout.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/AutomationTarget.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/SceneManager.h"
#include "engine/platform/ScriptRunner.h"
#include "tests/support/WorldFixture.h"

using namespace gw;

namespace {

// The arguments come without the program's name, and flags and values are separate entries.
// Optional settings are read through `*`, so a flag that was not taken in could not pass as a
// default value.
TEST(CommandLineTest, ParsesEveryFlag) {
    auto c = CommandLine::parse({"--headless",
                                 "--data-dir",
                                 "/tmp/x",
                                 "--scene",
                                 "2",
                                 "--quit-after",
                                 "2.5",
                                 "--script",
                                 "s.txt",
                                 "--trace",
                                 "t.jsonl",
                                 "--autoplay",
                                 "--system-memory",
                                 "2048",
                                 "--quality",
                                 "0",
                                 "--network",
                                 "offline",
                                 "--ads",
                                 "closed-early",
                                 "--set-pref",
                                 "SelectedLevel=3",
                                 "--set-pref",
                                 "PlayerName=Ann Lee",
                                 "--screenshot",
                                 "a.png",
                                 "--screenshot-at",
                                 "3"});
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.dataDir, "/tmp/x");
    EXPECT_EQ(c.scene, 2);
    EXPECT_DOUBLE_EQ(c.quitAfter, 2.5);
    EXPECT_EQ(*c.systemMemoryMB, 2048);
    EXPECT_EQ(*c.quality, 0);
    EXPECT_EQ(c.network, "offline");
    EXPECT_EQ(c.ads, "closed-early");
    // A repeated --set-pref adds to the list in the order given. Each entry is split into name and
    // value, and the blank inside "Ann Lee" stays.
    ASSERT_EQ(c.setPrefs.size(), 2u);
    EXPECT_EQ(c.setPrefs[1].second, "Ann Lee");
    ASSERT_EQ(c.screenshots.size(), 1u);
    EXPECT_EQ(c.screenshots[0].file, "a.png");
    EXPECT_DOUBLE_EQ(c.screenshots[0].seconds, 3);
}

// --screenshot FILE --screenshot-at SECONDS, once (its time may come first or be left out) or again
// for each further picture: the n-th file goes with the n-th time, and the times rise.
TEST(CommandLineTest, ScreenshotsPairUpInOrderAndTheirTimesRise) {
    using Shots = std::vector<std::pair<std::string, double>>;
    // These rows pin down the accepted forms. A single file without a time is taken at 1 second,
    // and both 0 and 86400 are allowed. The last row gives both files before both times, which
    // shows that pairing goes by order and not by which flags stand side by side.
    const struct {
        std::vector<std::string> args;
        Shots shots;
    } good[] = {
        {{}, {}},
        {{"--screenshot", "a.png"}, {{"a.png", 1}}},
        {{"--screenshot", "a.png", "--screenshot-at", "0"}, {{"a.png", 0}}},
        {{"--screenshot-at", "2.5", "--screenshot", "a.png"}, {{"a.png", 2.5}}},
        {{"--screenshot", "a.png", "--screenshot-at", "2", "--screenshot", "b.png", "--screenshot-at", "4.5",
          "--screenshot", "c.png", "--screenshot-at", "86400"},
         {{"a.png", 2}, {"b.png", 4.5}, {"c.png", 86400}}},
        {{"--screenshot", "a.png", "--screenshot", "b.png", "--screenshot-at", "1", "--screenshot-at",
          "1.01"},
         {{"a.png", 1}, {"b.png", 1.01}}},
    };
    for (const auto& [args, shots] : good) {
        SCOPED_TRACE(testing::PrintToString(args));
        Shots parsed;
        for (const auto& s : CommandLine::parse(args).screenshots)
            parsed.emplace_back(s.file, s.seconds);
        EXPECT_EQ(parsed, shots);
    }
    // Each message is a part that the refusal must contain. A time may be left out only when there
    // is one file, so two files with no times are refused. Equal times are refused as well, and
    // the message repeats the number as it was typed, "2.0" and not "2".
    const struct {
        std::vector<std::string> args;
        std::string message;
    } bad[] = {
        {{"--screenshot-at", "2"}, "--screenshot-at needs --screenshot FILE"},
        {{"--screenshot", "a.png", "--screenshot-at", "1", "--screenshot-at", "2"},
         "--screenshot-at given 2 time(s) for 1 --screenshot file(s)"},
        {{"--screenshot", "a.png", "--screenshot", "b.png"}, "--screenshot-at given 0 time(s) for 2"},
        {{"--screenshot", "a.png", "--screenshot-at", "1", "--screenshot", "b.png"},
         "--screenshot-at given 1 time(s) for 2"},
        {{"--screenshot", "a.png", "--screenshot-at", "3", "--screenshot", "b.png", "--screenshot-at", "2"},
         "--screenshot-at 2 for b.png is not after 3 for a.png: the times must rise"},
        {{"--screenshot", "a.png", "--screenshot-at", "2", "--screenshot", "b.png", "--screenshot-at", "2.0"},
         "--screenshot-at 2.0 for b.png is not after 2 for a.png"},
        {{"--screenshot", "a.png", "--screenshot-at", "1", "--screenshot", "b.png", "--screenshot-at", "x"},
         "--screenshot-at expects a number of seconds from 0 to 86400, got 'x'"},
        {{"--screenshot", "a.png", "--screenshot-at", "1", "--screenshot", "b.png", "--screenshot-at",
          "86401"},
         "--screenshot-at expects a number of seconds"},
        {{"--screenshot", "a.png", "--screenshot-at", "1", "--screenshot", "a.png", "--screenshot-at", "2"},
         "--screenshot a.png is given twice"},
        {{"--screenshot", ""}, "--screenshot expects a file name, got ''"},
        {{"--screenshot", "a.png", "--screenshot-at"}, "--screenshot-at needs a value"},
    };
    for (const auto& [args, message] : bad) {
        SCOPED_TRACE(testing::PrintToString(args));
        try {
            CommandLine::parse(args);
            // ADD_FAILURE records the failure and goes on, so one wrongly accepted row does not
            // hide the rows after it.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // Only the listed part is searched for, so the wording around it may change without
            // breaking the test.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("--help"), std::string::npos) << e.what();
        }
    }
}

// A seed turns autoplay on by itself, but not the other way round: autoplay alone leaves the seed
// unset, so code can tell a soak run by whether the seed is there.
TEST(CommandLineTest, ASoakSeedLetsTheBotPlay) {
    auto c = CommandLine::parse({"--soak", "42"});
    ASSERT_TRUE(c.soakSeed);
    EXPECT_EQ(*c.soakSeed, 42u);
    EXPECT_TRUE(c.autoplay);
    EXPECT_FALSE(CommandLine::parse({"--autoplay"}).soakSeed);
}

TEST(CommandLineTest, RefusesBadInputPointingToHelp) {
    // A list with one entry is either an unknown flag or a flag whose value is missing; the others
    // carry a value that is out of range, of the wrong kind or not allowed.
    std::vector<std::vector<std::string>> bad = {{"--fly"},
                                                 {"--scene"},
                                                 {"--scene", "4"},
                                                 {"--scene", "x"},
                                                 {"--quit-after", "-1"},
                                                 {"--network", "maybe"},
                                                 {"--ads", "lots"},
                                                 {"--set-pref", "=3"},
                                                 {"--set-pref", "novalue"},
                                                 {"--screenshot-at", "2"},
                                                 {"--soak"},
                                                 {"--soak", "-1"},
                                                 {"--soak", "seven"},
                                                 {"--soak", "1234567890"},
                                                 {"--bot-results", "/tmp"},
                                                 // Numbers that parse but could never be reached.
                                                 {"--quit-after", "nan"},
                                                 {"--quit-after", "inf"},
                                                 {"--quit-after", "1e400"},
                                                 {"--quit-after", "86401"},
                                                 {"--screenshot", "a.png", "--screenshot-at", "nan"},
                                                 {"--system-memory", "99999999999999999999"},
                                                 {"--quality", "4"},
                                                 {"--quality", "-1"},
                                                 // strtol would skip the blank.
                                                 {"--scene", " 1"},
                                                 {"--quit-after", " 2"},
                                                 // An empty folder would quietly mean the real one.
                                                 {"--data-dir", ""},
                                                 // Integers wider than a preference holds, and broken text.
                                                 {"--set-pref", "TotalCoins=9999999999"},
                                                 {"--set-pref", "TotalCoins=-2147483649"},
                                                 {"--set-pref", "Name=\xff\xfe"},
                                                 {"--set-pref", "\xc3=1"}};
    for (const auto& args : bad) {
        SCOPED_TRACE(args.back());
        try {
            CommandLine::parse(args);
            ADD_FAILURE() << args[0] << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("--help"), std::string::npos);
            // The message must name the flag at fault. That is the first entry, except in the list
            // of four, where --screenshot is fine and --screenshot-at at index 2 carries the bad
            // "nan".
            EXPECT_NE(std::string(e.what()).find(args[args.size() > 2 ? 2 : 0]), std::string::npos)
                << e.what();
        }
    }
    // The edges of what is accepted.
    auto ok = CommandLine::parse({"--quit-after", "86400", "--set-pref", "A=2147483647", "--set-pref",
                                  "B=-2147483648", "--set-pref", "C=12345678901x"});
    // Exactly one day is still accepted, as are the largest and smallest 32-bit integers.
    // "12345678901x" passes although its digits would be too wide for one, because the trailing x
    // means it is not an integer.
    EXPECT_DOUBLE_EQ(ok.quitAfter, 86400);
    EXPECT_EQ(ok.setPrefs.size(), 3u);
}

// `text` is the faulty script line alone, `line` the number the error must give, and `message` a
// part of the error's wording.
struct BadLine {
    const char* text;
    int line;
    const char* message;
};

class ScriptParse : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParse, ABadLineNamesTheFileAndLine) {
    std::string script = std::string("# comment\n0.5 key down up\n") + GetParam().text + "\n";
    try {
        ScriptRunner::parse(script, "play.txt");
        // FAIL records the failure and returns; it throws nothing that the handler below could
        // catch.
        FAIL() << "accepted";
    } catch (const ScriptError& e) {
        std::string prefix = "play.txt:" + std::to_string(GetParam().line) + ": ";
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file and line.
        EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The times that are refused include ones that parse as numbers: nan and inf are not finite, and
// 1e999 is too large for a double. The last key name is written as two literals because a hex
// escape takes in all hex digits that follow: joined, "\x01b" would be one character.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParse,
    ::testing::Values(
        BadLine{"1 fly //X", 3, "unknown action 'fly'"}, BadLine{"soon tap //X", 3, "time in seconds"},
        BadLine{"0.1 tap //X", 3, "backwards"}, BadLine{"1 drag //X 3", 3, "drag PATH DX DY"},
        BadLine{"1 drag //X a b", 3, "numbers"}, BadLine{"1 key sideways up", 3, "down or up"},
        BadLine{"1 call //X Nothing", 3, "Type.Operation"}, BadLine{"1 tap X", 3, "PATH starts with"},
        BadLine{"1 slider //X high", 3, "expects a number"}, BadLine{"1 tap \"//X", 3, "unterminated quote"},
        // Times that would never come due and block every later line.
        BadLine{"nan tap //X", 3, "finite number"}, BadLine{"inf quit", 3, "finite number"},
        BadLine{"1e999 quit", 3, "finite number"}, BadLine{"1 axis Horizontal nan", 3, "expects a number"},
        BadLine{"1 drag //X inf 0", 3, "numbers"},
        // A key no keyboard or pad has would be pressed and never read.
        BadLine{"1 key down NoSuchKey", 3, "key expects a key name SDL knows"},
        BadLine{"1 key up \"gamepad z\"", 3, "key expects a key name SDL knows"},
        BadLine{"1 key down \"a\x01"
                "b\"",
                3, "key expects a key name SDL knows"}));

TEST(ScriptParseTest, KeyNamesAByteOrderMarkAndNoQuotedContent) {
    // SDL's names in any case, pad buttons as Input holds them; an editor's byte-order mark.
    auto actions =
        ScriptRunner::parse("\xEF\xBB\xBF"
                            "0.5 key down \"Left Shift\"\n"
                            "0.6 key down \"left shift\"\n0.7 key down \"gamepad a\"\n0.8 key up f3\n",
                            "play.txt");
    // All four lines count, so the byte-order mark did not spoil the first line's time, and letter
    // case and pad button names were accepted.
    EXPECT_EQ(actions.size(), 4u);
    // A key name holding a NUL must not pass for the part before it.
    const char withNul[] = "1 key down \"a\0b\"\n";
    // The length is passed explicitly because a string made from the pointer alone would end at
    // the NUL. One is subtracted to leave out the literal's own terminator but keep the NUL inside
    // the name.
    EXPECT_THROW(ScriptRunner::parse(std::string(withNul, sizeof withNul - 1), "play.txt"), ScriptError);
    // A file given as a script by mistake: its first line is not printed.
    try {
        ScriptRunner::parse("root:secret-hash:0:0\n", "play.txt");
        FAIL() << "accepted";
    } catch (const ScriptError& e) {
        // The error still gives a reason, but it must not quote the text that stood where a time
        // was expected, since a file passed by mistake may hold private data.
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
}

TEST(ScriptFileTest, WhatIsNotAScriptFileIsRefusedWithItsName) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's folder. What
    // an earlier process with the same id left there is removed first.
    const fs::path dir = fs::temp_directory_path() / ("gw-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.txt");
    // Opening a pipe for reading normally waits until something writes to it. Nothing writes here,
    // so a loader that simply opened the file would hang instead of refusing it.
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    // One byte over the limit. The content is a single long comment, so nothing but the size can
    // be the reason for the refusal.
    std::ofstream(dir / "big.txt") << std::string(ScriptRunner::kMaxScriptBytes + 1, '#');
    // "missing.txt" is the one name not created above. The others exist but are of the wrong kind
    // or too large.
    const std::pair<const char*, const char*> cases[] = {{"folder.txt", "a file, but this is a folder"},
                                                         {"pipe.txt", "a regular file"},
                                                         {"big.txt", "at most 1048576 bytes"},
                                                         {"missing.txt", "a readable file"}};
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        const std::string file = (dir / name).string();
        try {
            ScriptRunner::fromFile(file);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            // Every refusal starts with the full path followed by what was expected, so the reader
            // knows which file was meant.
            EXPECT_EQ(std::string(e.what()).rfind(file + ": expected ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    fs::remove_all(dir);
}

TEST(ScriptParseTest, AcceptsCommentsQuotesAndTextWithSpaces) {
    auto actions = ScriptRunner::parse(
        "1 text //Name Ann Lee # the name\n\n2 tap \"//Excavator Hand Up\"\n3 quit\n", "s");
    ASSERT_EQ(actions.size(), 3u);
    // The text runs on to the comment sign without needing quotes, and the blank before that sign
    // is dropped.
    EXPECT_EQ(actions[0].args[1], "Ann Lee");
    EXPECT_EQ(actions[1].args[0], "//Excavator Hand Up");
    EXPECT_EQ(actions[2].line, 4);
}

// Reflection is what lets a script reach this type by name: "Counter.Add" finds the operation, and
// a snapshot lists the field `value` under "Counter".
struct Counter : Component {
    int value = 0;
    void Add(int n) { value += n; }
    static void reflect(TypeBuilder<Counter>& t) {
        t.name("Counter").field("value", &Counter::value).op("Add", &Counter::Add);
    }
};

// The mark is set in awake, so an object that comes from a scene file has it before a later load
// decides what to keep.
struct Keeper : Component {
    void awake() override { gameObject().markDontDestroyOnLoad(); }
    static void reflect(TypeBuilder<Keeper>& t) { t.name("Keeper"); }
};

// Whether its first-frame callback ran, and how many fixed steps it saw.
struct Starter : Component {
    bool started = false;
    int fixedSteps = 0;
    void start() override { started = true; }
    void fixedUpdate() override { ++fixedSteps; }
    static void reflect(TypeBuilder<Starter>& t) { t.name("Starter"); }
};

// The base for tests that run a world. The component types are registered by name before a test
// loads a scene or runs a script that mentions them. Each trace line is added to `lines` in the
// order it is written, and tests search that list afterwards.
class Automation : public gw::test::WorldFixture {
protected:
    std::vector<nlohmann::json> lines;
    void SetUp() override {
        WorldFixture::SetUp();
        world.types().add<Counter>();
        world.types().add<Keeper>();
        world.types().add<Starter>();
        world.setTraceSink([this](const nlohmann::json& l) { lines.push_back(l); });
    }
};

TEST_F(Automation, ActionsRunOnTheRealTimeClock) {
    GameObject& o = world.scene().createObject("Thing");
    o.addComponent<Counter>();
    // Changing the scale writes a trace line too, the first one of this test, which the last check
    // relies on.
    world.time().setTimeScale(0); // scripts keep going while the game is frozen
    // Each action falls between two of the runs below, which bring the clock to about 0.45, 0.55,
    // 1.05, 1.55 and 2.55 seconds. The state is checked just before or just after an action comes
    // due.
    ScriptRunner runner(ScriptRunner::parse("0.5 call /Thing Counter.Add 2\n"
                                            "1.0 key down space\n"
                                            "1.0 axis Horizontal -0.5\n"
                                            "1.5 call /Thing GameObject.SetActive false\n"
                                            "2.0 snapshot /Thing\n"
                                            "2.5 quit\n",
                                            "s"),
                        "s");
    runner.attach(world);
    // Stops just short of 0.5, to show that the call does not happen early.
    run(0.45);
    EXPECT_EQ(o.getComponent<Counter>()->value, 0);
    run(0.1);
    EXPECT_EQ(o.getComponent<Counter>()->value, 2);
    run(0.5);
    EXPECT_TRUE(world.input().getKey("space"));
    EXPECT_FLOAT_EQ(world.input().axis("Horizontal"), -0.5f);
    run(0.5);
    // The object is now switched off. The snapshot at 2.0 has to find it by path all the same.
    EXPECT_FALSE(o.activeSelf());
    run(1.0);
    EXPECT_TRUE(world.quitRequested());
    EXPECT_FALSE(runner.failed());
    auto snap = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l["ev"] == "snapshot"; });
    ASSERT_NE(snap, lines.end());
    EXPECT_EQ((*snap)["path"], "/Thing");
    EXPECT_EQ((*snap)["active"], false);
    // The snapshot holds the value left by the call at 0.5, which shows that an operation's effect
    // can be read back through the reflected field.
    EXPECT_EQ((*snap)["fields"]["Counter"]["value"], 2);
    auto active = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l["ev"] == "active"; });
    ASSERT_NE(active, lines.end());
    EXPECT_EQ((*active)["path"], "/Thing");
    EXPECT_EQ((*active)["active"], false);
    EXPECT_EQ(lines[0]["ev"], "timescale");
}

TEST_F(Automation, AMissingTargetStopsTheRunWithTheLine) {
    ScriptRunner runner(ScriptRunner::parse("0.1 call /Nothing Counter.Add 1\n1 quit\n", "play.txt"),
                        "play.txt");
    runner.attach(world);
    run(0.5);
    EXPECT_TRUE(runner.failed());
    // The script's own quit is not due until 1 second and only 0.5 has passed, so this request
    // comes from the failed action.
    EXPECT_TRUE(world.quitRequested());
    auto log = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l["ev"] == "log"; });
    ASSERT_NE(log, lines.end());
    // The log line gives the script's name and the line of the action, so the cause can be found
    // from the trace alone.
    EXPECT_EQ((*log)["text"], "play.txt:1: no object at /Nothing");
}

// With a window, a script's key takes the keyboard's way in: whatever watches the device's events
// (the renderer's F12, F11 and F1) sees it first and may keep it from the game, as with a real key.
TEST_F(Automation, WithAKeyboardScriptedKeysArriveAsTheKeyboardsEvents) {
    auto keyboard = std::make_shared<SdlInput>(world.input());
    // Registering the device as a service is what makes the runner send its keys through it; this
    // test's world has it before the first action is due.
    world.setService<SdlInput>(keyboard);
    std::vector<std::pair<SDL_Keycode, bool>> seen;
    // A hook that returns true keeps the event for itself, and false passes it on. Events other
    // than keys are let through unrecorded, so that the list below compares key presses and
    // releases alone.
    keyboard->addEventHook([&](const SDL_Event& e) {
        if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
        seen.emplace_back(e.key.keysym.sym, e.type == SDL_KEYDOWN);
        return e.key.keysym.sym == SDLK_F12; // the window's own key
    });
    // All five actions are due at 0, so a single step has to carry them out, in the order they are
    // written.
    ScriptRunner runner(ScriptRunner::parse("0 key down f12\n0 key up f12\n0 key down \"left shift\"\n"
                                            "0 key down space\n0 key down \"gamepad a\"\n",
                                            "s"),
                        "s");
    runner.attach(world);
    step();
    const std::vector<std::pair<SDL_Keycode, bool>> expected = {
        {SDLK_F12, true}, {SDLK_F12, false}, {SDLK_LSHIFT, true}, {SDLK_SPACE, true}};
    EXPECT_EQ(seen, expected) << "a pad button is no keyboard event";
    EXPECT_FALSE(world.input().getKey("f12")) << "the window kept its key from the game";
    EXPECT_TRUE(world.input().getKey("left shift"));
    // A scripted press counts as newly pressed in the frame in which it runs, just as game code
    // would look for it.
    EXPECT_TRUE(world.input().getKeyDown("space"));
    // The pad button never went through the hook, yet the game sees it as held: it reaches the
    // input state by another way.
    EXPECT_TRUE(world.input().getKey("gamepad a"));
    EXPECT_FALSE(runner.failed());
}

/// A screen where every control is at the origin and a chosen object catches the pointer there.
struct FakeScreen : AutomationTarget {
    GameObject* top = nullptr;
    std::optional<Vec2> screenPointOf(GameObject&) override { return Vec2(0, 0); }
    // The point is ignored: whatever `top` holds is what the pointer meets, so a test can pick the
    // covering object without any layout.
    GameObject* objectAt(Vec2) override { return top; }
    bool setSliderValue(GameObject&, float) override { return false; }
    bool setText(GameObject&, const std::string&) override { return false; }
};

TEST(ScriptPressTest, APressOnACoveredControlSaysWhatThePointerLandsOn) {
    // The order has to match the `tops` array below, which is indexed with these values.
    enum Top { Self, Part, Cover, Nothing };
    struct Case {
        Top top;
        const char* action;
        const char* warning; // nullptr: the control itself (or a part of it) takes the press
    };
    const Case cases[] = {
        {Self, "tap", nullptr},
        {Part, "tap", nullptr},
        {Cover, "tap", "s:1: tap /Play: the pointer lands on /VideoOverlay, which covers /Play"},
        {Cover, "press", "s:1: press /Play: the pointer lands on /VideoOverlay, which covers /Play"},
        {Nothing, "tap", "s:1: tap /Play: the pointer lands on nothing that takes pointers"},
    };
    for (const Case& c : cases) {
        World w;
        // The warnings are still expected with the log off, because they are gathered from the
        // trace and not from the log's output.
        w.log().setEnabled(false);
        std::vector<std::string> warnings;
        w.setTraceSink([&](const nlohmann::json& l) {
            if (l["ev"] == "log" && l["level"] == "warning") warnings.push_back(l["text"]);
        });
        GameObject& button = w.scene().createObject("Play");
        // The label is a child of the button. A press that lands on it counts as landing on the
        // button, so it brings no warning.
        GameObject& label = w.scene().createObject("Label", &button.transform());
        GameObject& overlay = w.scene().createObject("VideoOverlay");
        auto screen = std::make_shared<FakeScreen>();
        GameObject* tops[] = {&button, &label, &overlay, nullptr};
        screen->top = tops[c.top];
        w.setService<AutomationTarget>(screen);
        ScriptRunner runner(ScriptRunner::parse(std::string("0 ") + c.action + " /Play\n", "s"), "s");
        runner.attach(w);
        std::size_t pushed = 0;
        // The events are taken during the frame, at the point where the interface would read them.
        // Taking them all there also gives the number of events the press produced.
        w.addHook(Phase::Input, HookOrder::Ui, [&] { pushed += w.input().takePointerEvents().size(); });
        w.step(1.0f / 60.0f);
        // A covered control is worth a warning but does not fail the script, unlike a missing one.
        EXPECT_FALSE(runner.failed()) << c.action;
        EXPECT_GT(pushed, 0u) << "the press is made all the same";
        if (c.warning)
            EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
        else
            EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
}

// The game switches its log off once its services start; a failed step is still the author's to see.
TEST_F(Automation, AFailedStepReachesStandardErrorWhileTheLogIsOff) {
    // The two rows fail at different stages: the first finds no object, the second finds the
    // object but its argument does not fit an int.
    const std::pair<const char*, const char*> cases[] = {
        {"0.1 call /Nothing Counter.Add 1\n", "play.txt:1: no object at /Nothing"},
        {"0.1 call /Counter Counter.Add 99999999999\n", "play.txt:1: expected an int from -2147483648"},
    };
    // Needed by the second row. Without it the call would fail on the path and never get as far as
    // the number.
    world.scene().createObject("Counter").addComponent<Counter>();
    std::vector<std::unique_ptr<ScriptRunner>> runners; // their hooks stay in the world
    for (const auto& [script, expected] : cases) {
        SCOPED_TRACE(script);
        world.log().setEnabled(false);
        runners.push_back(
            std::make_unique<ScriptRunner>(ScriptRunner::parse(script, "play.txt"), "play.txt"));
        ScriptRunner& runner = *runners.back();
        runner.attach(world);
        ::testing::internal::CaptureStderr();
        // The action is due at 0.1, so it has run and failed by the time the captured output is
        // read.
        run(0.3);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(runner.failed());
        EXPECT_NE(err.find(expected), std::string::npos) << err;
        // Other lines stay quiet while the log is off.
        ::testing::internal::CaptureStderr();
        // A second capture keeps this line apart from the script's error. It has to stay empty, so
        // the failure got through as an exception and did not switch the log back on.
        world.log().error("a game line");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

TEST_F(Automation, SceneLoadsHappenAtTheEndOfTheFrameAndKeepSurvivors) {
    auto db =
        std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/tests/platform/fixtures");
    SceneManager scenes(world, db, {"scenes/zero.json", "scenes/one.json"});
    // This load happens at once and needs no frame, so the scene can be searched right away.
    scenes.loadSceneNow(0);
    ASSERT_NE(world.scene().find("/Keeper"), nullptr);
    struct Loader : Component {
        SceneManager* scenes = nullptr;
        bool seenAfterRequest = false;
        void update() override {
            // Once scene 1 is active the condition no longer holds, so the load is asked for from
            // scene 0 alone and the loader doesn't ask again after it survives.
            if (scenes->activeSceneIndex() == 0) {
                scenes->loadScene(1);
                seenAfterRequest = gameObject().scene().find("/Level0Thing") != nullptr;
            }
        }
    };
    // The loader sits on the object that survives the load. On any object of scene 0 this
    // reference would be left dangling by the time it is read after the step.
    auto& loader = world.scene().find("/Keeper")->addComponent<Loader>();
    loader.scenes = &scenes;
    step();
    EXPECT_TRUE(loader.seenAfterRequest); // the old scene is still there during the frame
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
    EXPECT_EQ(world.scene().find("/Level0Thing"), nullptr);
    EXPECT_NE(world.scene().find("/Level1Thing/Deep"), nullptr);
    EXPECT_NE(world.scene().find("/Keeper"), nullptr); // marked to survive loads
    int sceneEvents = 0;
    for (auto& l : lines)
        if (l["ev"] == "scene") ++sceneEvents;
    // One event for the direct load of scene 0 and one for the requested load of scene 1.
    EXPECT_EQ(sceneEvents, 2);
}

// The first-frame work of a scene's objects (an environment instantiated, panels switched on) is done
// as the load ends, so the renderer's picture of the load already holds what it made.
TEST_F(Automation, ALoadedScenesObjectsHaveStartedWhenTheLoadListenersRun) {
    auto db =
        std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/tests/platform/fixtures");
    SceneManager scenes(world, db, {"scenes/zero.json", "scenes/starter.json"});
    scenes.loadSceneNow(0);
    bool startedAtListener = false;
    // The flag is written inside the listener because looking after the step could not tell
    // whether start ran before the listener or after it. The index check leaves out loads of other
    // scenes.
    scenes.onSceneLoaded([&](int index) {
        if (auto* o = world.scene().find("/Starter"); o && index == 1)
            startedAtListener = o->getComponent<Starter>()->started;
    });
    scenes.loadScene(1);
    step();
    EXPECT_TRUE(startedAtListener);
    // The scene's first frame holds two fixed steps: a started object takes part in both.
    step(1, 0.05f);
    // The component is looked up anew, since it exists only since the load.
    auto* starter = world.scene().find("/Starter")->getComponent<Starter>();
    EXPECT_GE(starter->fixedSteps, 2);
}

// Headless frames are simulated faster than real time: the load must land on the same frame every
// run, however long the worker takes.
TEST_F(Automation, HeadlessAsynchronousLoadLandsAtTheEndOfTheFrameThatAskedForIt) {
    auto db =
        std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/tests/platform/fixtures");
    SceneManager scenes(world, db, {"scenes/zero.json", "scenes/one.json"});
    scenes.loadSceneNow(0);
    // The single step below is enough only in headless mode, so the test stops here if the
    // fixture's world is not headless.
    ASSERT_TRUE(world.headless());
    auto op = scenes.loadSceneAsync(1);
    // Asking does not finish the load, even if the worker is quick: completion waits for the end
    // of a frame.
    EXPECT_FALSE(op->isDone());
    step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
    EXPECT_NE(world.scene().find("/Level1Thing"), nullptr);
}

TEST_F(Automation, AsynchronousLoadCompletesOnALaterFrame) {
    auto db =
        std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/tests/platform/fixtures");
    SceneManager scenes(world, db, {"scenes/zero.json", "scenes/one.json"});
    scenes.loadSceneNow(0);
    auto op = scenes.loadSceneAsync(1);
    EXPECT_FALSE(op->isDone());
    // Parsing runs on a worker thread; frames go on meanwhile.
    for (int i = 0; i < 2000 && !op->isDone(); ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(op->isDone());
    // Progress has to be exactly full once the load is done, so a bar drawn from it does not stop
    // short.
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
    EXPECT_NE(world.scene().find("/Level1Thing"), nullptr);
    scenes.loadScene(7); // not in the build: logged and ignored
    step();
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
}

TEST_F(Automation, LinksOpenOnlyForWebAndMail) {
    AppServices app(world);
    std::vector<std::string> opened;
    app.setUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    // The scheme is compared without regard to case. A blank or a line break is refused even
    // behind an allowed scheme, so text after it cannot become an extra argument for whatever
    // opens the link.
    struct {
        const char* url;
        bool allowed;
    } cases[] = {{"https://example.com/privacy", true},
                 {"http://example.com", true},
                 {"mailto:studio@example.com", true},
                 {"HTTPS://EXAMPLE.COM", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://example.com/a b", false},
                 {"https://example.com/\n--flag", false},
                 {"; rm -rf ~", false},
                 {"", false}};
    for (auto c : cases)
        EXPECT_EQ(app.openURL(c.url), c.allowed) << c.url;
    // Exactly the four allowed addresses arrived, so a refused one is stopped before the opener is
    // called and not merely reported as false.
    EXPECT_EQ(opened.size(), 4u);
}

TEST_F(Automation, AppServicesReportAndQuit) {
    AppServices app(world);
    // This reads the real machine, so all that can be expected is a positive number. The override
    // that follows replaces it with a known value.
    EXPECT_GT(AppServices::readSystemMemoryMB(), 0);
    app.overrideSystemMemory(1200);
    EXPECT_EQ(app.systemMemorySize(), 1200);
    // No quality level is -1, so the check below also shows that the listener was called.
    int applied = -1;
    app.onQualityChanged([&](int q, bool) { applied = q; });
    // A level above the highest is brought down to 3 and the listener gets that corrected value.
    // The command line is stricter and refuses --quality 4 outright.
    app.setQualityLevel(9);
    EXPECT_EQ(applied, 3);
    app.vibrate();
    EXPECT_EQ(app.vibrationCount(), 1);
    app.setLogEnabled(false);
    EXPECT_FALSE(world.log().enabled());
    // Quitting only sets a request on the world, which is why the test itself can go on and check
    // it.
    app.quit();
    EXPECT_TRUE(world.quitRequested());
}

} // namespace
