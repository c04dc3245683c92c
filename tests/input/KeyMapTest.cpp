/*
 * Checks the key map as text for the player, as a JSON file and as bindings on an Input. Most
 * tests write a document into a folder of their own, load it, and then look at three things
 * together: the map that came out, the errors, and the file afterwards. A missing file is created
 * from the defaults, while one with faults is left as it is and the defaults fill whatever could
 * not be used. Saving goes through a temporary file beside the real one, so the tests also look
 * for leftovers and for links put in its place.
 */
#include "engine/input/KeyMap.h"
#include "engine/core/Input.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace gw {
namespace {

namespace fs = std::filesystem;

// SetUp clears the folder but does not create it, so a test that calls load first also shows that
// load makes the missing folder. Tests that need a file go through write, which creates the
// folder.
class KeyMapFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("gw_keymap_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        file_ = dir_ / KeyMap::kFileName;
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the caller loads it.
    void write(const std::string& text) {
        fs::create_directories(dir_);
        std::ofstream(file_) << text;
    }
    std::string read() const {
        std::ifstream in(file_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_, file_;
};

// Panels and the loading briefing write the keys this way, so a remapped key shows where it is used.
TEST(KeyMapDescribe, ActionsAndAxesReadAsTheirFirstKeysAndPadControls) {
    KeyMap map = KeyMap::defaults();
    // The negative keys come first, then the positive ones. With F on one side and nothing on the
    // other, the text is "F / -", and the empty pad axis adds no pad part.
    map.setAxis("Lift", AxisBinding{{"F"}, {}, "", false, 0.2f});
    // With no keys, the pad control stands alone and loses its "pad" prefix: "Start", not "pad
    // Start".
    map.setAction("Only", ActionBinding{{}, {"start"}});
    struct Case {
        bool axis;
        const char* name;
        const char* shown;
    };
    // Two spaces part the keyboard from the pad. An axis names its negative side first, as in
    // "Down / Up", and a name the map does not know gives empty text for actions and axes alike.
    for (const Case& c :
         {Case{false, "RotateRight", "D / Right  pad Right"}, Case{false, "MixerPour", "C  pad X"},
          Case{false, "Only", "Start"}, Case{false, "Nothing", ""},
          Case{true, "ExcavatorBase", "Q / E  left stick \u2190\u2192"},
          Case{true, "Vertical", "Down / Up  left stick \u2191\u2193"},
          Case{true, "Throttle", "right trigger"}, Case{true, "Lift", "F / -"}, Case{true, "Nothing", ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.axis ? map.describeAxis(c.name) : map.describeAction(c.name), c.shown);
    }
}

TEST_F(KeyMapFile, MissingFileIsCreatedWithDefaultsThatReadBack) {
    auto first = KeyMap::load(file_);
    EXPECT_TRUE(first.created);
    EXPECT_TRUE(first.errors.empty());
    ASSERT_TRUE(fs::exists(file_));
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
    // The second load reads what the first one wrote, so the defaults must pass the reader's own
    // checks without an error.
    auto second = KeyMap::load(file_);
    EXPECT_FALSE(second.created);
    // The streamed front() is evaluated only when the expectation fails, which is when the list
    // has an entry. On an empty list it would be undefined.
    EXPECT_TRUE(second.errors.empty()) << second.errors.front();
    EXPECT_EQ(second.map.toJson(), KeyMap::defaults().toJson());
    const AxisBinding* h = second.map.axis("Horizontal");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->negative, (std::vector<std::string>{"Left", "A"}));
    EXPECT_EQ(h->gamepadAxis, "leftx");
    // SDL reports a stick pushed up as negative, while Up is this axis's positive side, so the
    // stick's value has to be turned round.
    EXPECT_TRUE(second.map.axis("Vertical")->invert);
}

TEST_F(KeyMapFile, PlayerEditsAreReadCaseInsensitivelyAndNewEntriesKept) {
    // Horizontal gets new keys but no pad axis, Camera is an axis added by the player, and Horn
    // names its key in lower case. An added axis is accepted, whereas an action must be one the
    // game reads.
    write(R"({"axes": {"Horizontal": {"negative": ["j"], "positive": ["l"]},
                       "Camera": {"negative": ["q"], "positive": ["e"], "gamepadAxis": "rightx"}},
              "actions": {"Horn": {"keys": ["left shift"]}}})");
    auto r = KeyMap::load(file_);
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    EXPECT_EQ(r.map.axis("Horizontal")->negative, (std::vector<std::string>{"J"}));
    EXPECT_EQ(r.map.axis("Horizontal")->gamepadAxis, "leftx") << "keys not given keep their default";
    EXPECT_EQ(r.map.axis("Camera")->gamepadAxis, "rightx");
    // Names are stored in their canonical spelling, so "left shift" becomes "Left Shift".
    EXPECT_EQ(r.map.action("Horn")->keys, (std::vector<std::string>{"Left Shift"}));
    EXPECT_EQ(r.map.action("Horn")->gamepadButtons, (std::vector<std::string>{"y"}));
    EXPECT_NE(r.map.action("Brake"), nullptr) << "actions not named keep their default";
}

// A bad entry names the file, the JSON pointer and what was expected; only that entry falls back.
TEST_F(KeyMapFile, BadEntriesAreReportedAndFallBackOneByOne) {
    // Each document holds a single fault, so one error is expected. The pointer leads to the
    // smallest faulty part: a wrong name in a list is reported by its index, as in negative/0, but
    // a list of the wrong type by its own key.
    struct Case {
        const char* doc;
        const char* pointer;
        const char* expected;
    } cases[] = {
        {R"({"axes": {"Horizontal": {"negative": ["Lefft"]}}})", "/axes/Horizontal/negative/0", "\"Lefft\""},
        {R"({"axes": {"Horizontal": {"negative": "Left"}}})", "/axes/Horizontal/negative",
         "array of key names"},
        {R"({"axes": {"Horizontal": {"gamepadAxis": "stick"}}})", "/axes/Horizontal/gamepadAxis", "leftx"},
        {R"({"axes": {"Horizontal": {"deadZone": 1.5}}})", "/axes/Horizontal/deadZone", "from 0 up to"},
        {R"({"axes": {"Horizontal": {"invert": "yes"}}})", "/axes/Horizontal/invert", "true or false"},
        {R"({"axes": {"Horizontal": {"speed": 3}}})", "/axes/Horizontal/speed", "unknown key"},
        {R"({"axes": {"Horizontal": {"sensitivity": -1}}})", "/axes/Horizontal/sensitivity", "0 or more"},
        {R"({"axes": {"Horizontal": {"gravity": "fast"}}})", "/axes/Horizontal/gravity", "0 or more"},
        {R"({"axes": {"Horizontal": {"snap": 1}}})", "/axes/Horizontal/snap", "true or false"},
        {R"({"axes": {"Horizontal": 5}})", "/axes/Horizontal", "axis object"},
        {R"({"axes": {"Horizontal": {"negative": [3]}}})", "/axes/Horizontal/negative/0", "key name"},
        {R"({"actions": {"Brake": {"gamepadButtons": ["z"]}}})", "/actions/Brake/gamepadButtons/0",
         "gamepad button"},
        {R"({"actions": []})", "/actions", "object of actions"},
        {R"({"actions": {"Hron": {"keys": ["H"]}}})", "/actions/Hron", "name of an action the game reads"},
        {R"({"axis": {}})", "/axis", "unknown key"},
        {R"([1, 2])", "/", "using the default controls"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        write(c.doc);
        auto r = KeyMap::load(file_);
        ASSERT_EQ(r.errors.size(), 1u);
        const std::string& msg = r.errors[0];
        // A find from the back limited to position 0 is a starts-with test: the message must open
        // with the file, then the pointer.
        EXPECT_EQ(msg.rfind(file_.string() + ": " + c.pointer + ": ", 0), 0u) << msg;
        EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        // These two entries are checked in every case. Where one of them holds the fault this
        // shows the fallback, and elsewhere it shows that a fault does not spread.
        EXPECT_EQ(r.map.axis("Horizontal")->negative, (std::vector<std::string>{"Left", "A"}));
        EXPECT_EQ(r.map.action("Brake")->gamepadButtons, (std::vector<std::string>{"b"}));
        EXPECT_EQ(read(), c.doc) << "a bad file is left for the player to fix, not overwritten";
    }
    // One axis is faulty and the other good in the same document, so dropping the whole section on
    // the first error would fail here.
    write(R"({"axes": {"Horizontal": {"negative": ["Nope"]}, "Vertical": {"positive": ["I"]}}})");
    auto r = KeyMap::load(file_);
    EXPECT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.map.axis("Vertical")->positive, (std::vector<std::string>{"I"}))
        << "good entries still apply";
}

// Only the steering keys ramp; a file written before the ramp existed gets it, and a player may set
// or switch it off.
TEST_F(KeyMapFile, TheSteeringKeysRampAndAPlayerMayRetuneIt) {
    const KeyMap d = KeyMap::defaults();
    // Goes over all the default axes, so one added later with a ramp fails here unless it is
    // Horizontal.
    for (const auto& [name, b] : d.axes()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(b.sensitivity > 0.0f, name == "Horizontal");
    }
    EXPECT_FLOAT_EQ(d.axis("Horizontal")->sensitivity, 2.5f);
    EXPECT_FLOAT_EQ(d.axis("Horizontal")->gravity, 6.0f);
    EXPECT_TRUE(d.axis("Horizontal")->snap);

    // Has no sensitivity, gravity or snap, as in a file from before the ramp. They must come from
    // the defaults, not from zero.
    write(R"({"axes": {"Horizontal": {"negative": ["Left"], "positive": ["Right"], "deadZone": 0.2}}})");
    auto old = KeyMap::load(file_);
    EXPECT_TRUE(old.errors.empty()) << old.errors.front();
    EXPECT_FLOAT_EQ(old.map.axis("Horizontal")->sensitivity, 2.5f) << "an older file keeps the ramp";

    write(R"({"axes": {"Horizontal": {"sensitivity": 0}, "Vertical": {"sensitivity": 2.5, "gravity": 0,
                                                                       "snap": true}}})");
    auto edited = KeyMap::load(file_);
    EXPECT_TRUE(edited.errors.empty()) << edited.errors.front();
    Input in;
    edited.map.bind(in);
    // Both keys go down and 0.2 s pass. Vertical climbs at 2.5 per second, so it reaches 0.2 * 2.5
    // = 0.5, while Horizontal with sensitivity 0 jumps straight to 1.
    in.setKey("Right", true);
    in.setKey("Up", true);
    in.advanceAxes(0.2f);
    EXPECT_EQ(in.axis("Horizontal"), 1.0f) << "sensitivity 0 is a switch again";
    EXPECT_NEAR(in.axis("Vertical"), 0.5f, 1e-4f);
    ASSERT_TRUE(edited.map.save(file_));
    EXPECT_EQ(KeyMap::load(file_).map, edited.map) << "the ramp reads back as saved";
}

TEST_F(KeyMapFile, BrokenJsonKeepsDefaultsAndTheFile) {
    // The text is ten characters long and ends inside an open object, so the error points at
    // column 11, just past its end.
    write("{\"axes\": {");
    auto r = KeyMap::load(file_);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find(file_.string() + ": line 1, column 11: expected valid JSON"),
              std::string::npos)
        << r.errors[0];
    EXPECT_EQ(r.map.toJson(), KeyMap::defaults().toJson());
    EXPECT_EQ(read(), "{\"axes\": {");
}

// Files that used to abort the game: each keeps the default controls, is named in the error with the
// place, and is left as it is.
TEST_F(KeyMapFile, HostileFilesKeepTheDefaultsAndAreLeftAlone) {
    struct Case {
        const char* name;
        std::string text; // empty: the case makes the file itself
        const char* expected;
    };
    // The columns point at the first character that cannot be accepted: 38 is where 1e999 begins,
    // which is too large for a double, 257 is the first bracket past the 256 allowed, and 12 is
    // the byte that is not UTF-8.
    const Case cases[] = {
        {"number too large", "{\"axes\": {\"Horizontal\": {\"deadZone\": 1e999}}}",
         ": line 1, column 38: expected valid JSON with numbers in range"},
        {"deep nesting", std::string(100000, '['),
         ": line 1, column 257: expected arrays and objects nested at most 256 deep"},
        {"invalid UTF-8", "{\"axes\": {\"\xff\": {}}}", ": line 1, column 12: expected valid JSON"},
        {"folder", "", ": expected a file, but this is a folder"},
        {"pipe", "", ": expected a regular file, not a device or pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a folder or a pipe in the file's place, so everything is
        // removed and made anew.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (!c.text.empty())
            write(c.text);
        else if (std::string(c.name) == "folder")
            fs::create_directories(file_);
        else
            ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
        // Opening a pipe for reading normally waits for a writer, and none comes here. The load
        // has to find out what kind of file it is first, or the test would hang.
        auto r = KeyMap::load(file_);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0].rfind(file_.string() + c.expected, 0), 0u) << r.errors[0];
        EXPECT_FALSE(r.created);
        EXPECT_EQ(r.map.toJson(), KeyMap::defaults().toJson());
        // The folder and the pipe have no text to compare, and reading the pipe here would block.
        if (!c.text.empty()) {
            EXPECT_EQ(read(), c.text);
        }
    }
}

TEST_F(KeyMapFile, SavingNeverWritesThroughAPlantedSymlinkAndClearsStaleTemporaries) {
    fs::create_directories(dir_);
    // Stands for a file outside the game's control: writing through the link at the temporary name
    // would replace its text.
    const fs::path victim = dir_ / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, file_.string() + ".tmp");
    std::ofstream(file_.string() + ".tmp-Ab12Cd") << "{";
    auto first = KeyMap::load(file_); // creates the file; stale temporaries go first
    EXPECT_TRUE(first.created);
    // symlink_status looks at the link itself. A plain exists would follow it and report on the
    // victim instead.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file_.string() + ".tmp")));
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp-Ab12Cd"));
    // The link is planted again because the load above cleared it. This time the save replaces an
    // existing file, where before the file was being created.
    fs::create_symlink(victim, file_.string() + ".tmp");
    ASSERT_TRUE(KeyMap::defaults().save(file_));
    EXPECT_EQ(KeyMap::load(file_).errors, std::vector<std::string>{});
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "keep me");
}

// Case does not matter on the way in, and the result has the spelling the map stores. An empty
// result means that no such key is known.
TEST(KeyMap, CanonicalKeyNames) {
    EXPECT_EQ(KeyMap::canonicalKey("left"), "Left");
    EXPECT_EQ(KeyMap::canonicalKey("SPACE"), "Space");
    EXPECT_EQ(KeyMap::canonicalKey("a"), "A");
    EXPECT_EQ(KeyMap::canonicalKey("f12"), "F12");
    EXPECT_EQ(KeyMap::canonicalKey("nokey"), "");
    EXPECT_EQ(KeyMap::canonicalKey(""), "");
}

} // namespace
} // namespace gw
