// The key map in play: what the controls screen changes goes into play at once and into keymap.json
// through the atomic writer; a file the game could not read whole is kept, not overwritten; a file
// it cannot write is said, and the change still holds for the run.
#include "engine/input/KeyMapStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Input.h"
#include "engine/core/World.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Gives each test a World with its log off and an empty folder of its own. The process id and the
// test name are in the folder's name, so runs side by side do not share files. Nothing is at file
// until a test or a save puts it there.
class KeyMapStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.log().setEnabled(false);
        dir = fs::temp_directory_path() / ("gw_keymapstore_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / KeyMap::kFileName;
    }
    void TearDown() override { fs::remove_all(dir); }
    // A file that is missing reads as empty text, so comparing the result with known text also
    // shows that the file exists.
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The defaults with only the Horn's keyboard keys replaced. Its pad buttons stay, so a
    // whole-map comparison also notices a change that spread further.
    static KeyMap withHorn(std::vector<std::string> keys) {
        KeyMap m = KeyMap::defaults();
        m.setKeys({"Horn", false, true}, std::move(keys));
        return m;
    }
    World world;
    fs::path dir, file;
};

TEST_F(KeyMapStoreTest, AChangeIsInPlayAtOnceAndWrittenWhole) {
    // The folder is empty and the last argument is false, so the store must start from the
    // defaults without creating the file, which KeyMap::load on the same path would do.
    KeyMapStore& store = KeyMapStore::install(world, dir, false);
    EXPECT_FALSE(fs::exists(file)) << "a run without a window writes nothing until a binding changes";
    EXPECT_EQ(store.map(), KeyMap::defaults());
    const int before = store.version();

    std::string error, notice;
    ASSERT_TRUE(store.set(withHorn({"J"}), &error, &notice)) << error;
    EXPECT_TRUE(notice.empty());
    EXPECT_GT(store.version(), before) << "captions watch the version";
    KeyMapLoadResult back = KeyMap::load(file);
    EXPECT_TRUE(back.errors.empty());
    EXPECT_EQ(back.map, withHorn({"J"}));
    // Code that holds only the World must see the same map as code that holds the store.
    EXPECT_EQ(KeyMapStore::mapOf(world), withHorn({"J"}));
    for (const auto& f : fs::directory_iterator(dir))
        EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos) << f.path();

    // Nothing here binds the map to the input again, so set itself has to have done it, dropping H
    // as well as adding J.
    world.input().setKey("h", true);
    EXPECT_FALSE(world.input().getButton("Horn")) << "H no longer sounds the horn";
    world.input().setKey("j", true);
    EXPECT_TRUE(world.input().getButton("Horn"));

    // The next start reads it back.
    World second;
    // A second World shares nothing with the first but the folder, so only the file can carry J
    // across.
    second.log().setEnabled(false);
    EXPECT_EQ(KeyMapStore::install(second, dir, false).map(), withHorn({"J"}));
}

TEST_F(KeyMapStoreTest, AFileNotReadWholeIsKeptBesideTheFirstSave) {
    // The first text fails as JSON, while the second parses but holds a name that is no key. Both
    // count as not read whole.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{ \"actions\": "},
        {"a key SDL does not know", R"({"actions": {"Horn": {"keys": ["NoSuchKey"]}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty folder: a corrupt-1 left by the case before would satisfy the
        // check or shift the numbering.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file) << c.text;
        World w;
        w.log().setEnabled(false);
        KeyMapStore& store = KeyMapStore::install(w, dir, true);
        ASSERT_FALSE(store.loadProblems().empty());
        EXPECT_NE(store.loadProblems().front().find(file.string()), std::string::npos) << "names the file";
        EXPECT_EQ(read(file), c.text) << "reading changes nothing";

        std::string error, notice;
        // The first save must put the unread text aside before it writes, and the notice tells
        // where it went.
        ASSERT_TRUE(store.set(withHorn({"J"}), &error, &notice)) << error;
        EXPECT_EQ(read(dir / "keymap.json.corrupt-1"), c.text) << "what the player wrote is kept";
        EXPECT_NE(notice.find("keymap.json.corrupt-1"), std::string::npos) << notice;
        EXPECT_EQ(KeyMap::load(file).map, withHorn({"J"}));
        // Only once: the second save replaces the file the game itself wrote.
        ASSERT_TRUE(store.set(withHorn({"K"}), &error, &notice));
        EXPECT_FALSE(fs::exists(dir / "keymap.json.corrupt-2"));
    }
}

TEST_F(KeyMapStoreTest, AFileThatCannotBeWrittenIsSaidAndTheChangeHoldsForTheRun) {
    // The data folder's place is taken by a plain file: nothing can be written under it.
    const fs::path blocked = dir / "not-a-folder";
    // A plain file in the folder's place stops the write even for a user whom permission bits
    // would not stop.
    std::ofstream(blocked) << "x";
    KeyMapStore& store = KeyMapStore::install(world, blocked, false);
    std::string error;
    // The result speaks of the write alone: false comes back, yet the new map is in play. The
    // notice may be left out.
    EXPECT_FALSE(store.set(withHorn({"J"}), &error));
    EXPECT_NE(error.find((blocked / KeyMap::kFileName).string()), std::string::npos) << error;
    EXPECT_EQ(store.map(), withHorn({"J"}));
    world.input().setKey("j", true);
    EXPECT_TRUE(world.input().getButton("Horn"));
    EXPECT_EQ(read(blocked), "x");
}

TEST(KeyMapEntries, KeysAndPadButtonsOfAnActionOrAnAxisDirectionAndTheirDefaults) {
    KeyMap m = KeyMap::defaults();
    const KeyMapEntry horn{"Horn", false, true}, left{"Horizontal", true, false}, zoomIn{"Zoom", true, true};
    EXPECT_EQ(m.keysOf(horn), (std::vector<std::string>{"H"}));
    EXPECT_EQ(m.padButtonsOf(horn), (std::vector<std::string>{"y"}));
    EXPECT_EQ(m.keysOf(left), (std::vector<std::string>{"Left", "A"}));
    EXPECT_EQ(m.padAxisOf(left), "leftx");
    EXPECT_EQ(m.padButtonsOf(zoomIn), (std::vector<std::string>{"rightstick"}));
    // An unknown name gives an empty list, not a failure.
    EXPECT_TRUE(m.keysOf({"NoSuchAction", false, true}).empty());

    m.setKeys(left, {"J"});
    m.setPadButtons(left, {"x"});
    // An empty list unbinds: the action stays in the map with no pad button, and does not go back
    // to its default.
    m.setPadButtons(horn, {});
    EXPECT_EQ(m.axis("Horizontal")->negative, (std::vector<std::string>{"J"}));
    EXPECT_EQ(m.axis("Horizontal")->positive, (std::vector<std::string>{"Right", "D"}))
        << "the other way stays";
    EXPECT_EQ(m.axis("Horizontal")->gamepadNegative, (std::vector<std::string>{"x"}));
    EXPECT_TRUE(m.action("Horn")->gamepadButtons.empty());

    // Only the two entries changed above are reset, so equality with the defaults also shows that
    // no other entry was touched.
    m.resetEntry(left);
    m.resetEntry(horn);
    EXPECT_EQ(m, KeyMap::defaults());
}

} // namespace
} // namespace gw
