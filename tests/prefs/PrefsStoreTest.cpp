/*
 * Runs PrefsStore against real files in a temporary folder and checks what ends up in memory, on
 * disk and in the warnings. A restart is acted out by opening another store on the same path.
 * Damaged files, pipes and stale temporaries are put in place before the store opens, because
 * opening is when it inspects and tidies the folder. The merge tests depend on the reverse order:
 * both stores open first, then write in turn. Stores made by the fixture's open() share one
 * warnings vector, so a count there covers all of them since it was last cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/prefs/PrefsStore.h"

using namespace gw;
namespace fs = std::filesystem;

namespace {

class Prefs : public ::testing::Test {
protected:
    fs::path dir;
    fs::path file;
    std::vector<std::string> warnings;
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side apart. A
        // parameterised test's name contains a slash, as in
        // EachStoreWritesOnlyWhatItChanged/an_unlock_goes_on, so its folder lies one level deeper
        // and create_directories has to make the parent too.
        dir = fs::temp_directory_path() / ("gw-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    PrefsStore open() {
        return PrefsStore(file, [this](const std::string& w) { warnings.push_back(w); });
    }
    void writeFile(const std::string& text) { std::ofstream(file) << text; }
    std::vector<fs::path> asideFiles() {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
        return out;
    }
};

TEST_F(Prefs, AbsentKeysReadTheirDefaultsAndPresenceIsSeparate) {
    PrefsStore p = open();
    EXPECT_EQ(p.getInt("TotalCoinsEarned"), 0);
    EXPECT_EQ(p.getString("PlayerName"), "");
    EXPECT_FALSE(p.hasKey("PrivacyPolicy"));
    p.setInt("PrivacyPolicy", 0);
    EXPECT_TRUE(p.hasKey("PrivacyPolicy")); // a stored 0 is still present
    EXPECT_EQ(p.getInt("PrivacyPolicy"), 0);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(Prefs, EntriesAndTheirTypesSurviveARestart) {
    {
        PrefsStore p = open();
        p.setInt("TotalLevelsUnlocked", 14);
        p.setString("PlayerName", "Ayla \"digger\" \xc3\xa9");
        p.setFloat("Volume", 0.25f);
        p.setInt("Gone", 1);
        p.deleteKey("Gone");
    }
    PrefsStore again = open();
    EXPECT_EQ(again.getInt("TotalLevelsUnlocked"), 14);
    EXPECT_EQ(again.getString("PlayerName"), "Ayla \"digger\" \xc3\xa9");
    EXPECT_FLOAT_EQ(again.getFloat("Volume"), 0.25f);
    EXPECT_FALSE(again.hasKey("Gone"));
    EXPECT_EQ(again.getString("TotalLevelsUnlocked"), ""); // an int does not read as a string
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Prefs, CorruptFilesAreMovedAsideWithAWarningAndNeverOverwritten) {
    // The samples fail at different depths: cut-off JSON, a root or entry of the wrong type,
    // non-text bytes, then values. 5e75 fits a double but not a float, whose largest value is
    // about 3.4e38. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits; -2147483649 is
    // one below the smallest 32-bit int. The 100000 brackets would exhaust the stack of a parser
    // that recurses without a limit, and the NUL is built by count, since a plain literal would
    // end at it.
    const std::string cases[] = {"{\"TotalCoinsEarned\": {\"int\": 5", "[1, 2]", "{\"a\": 3}",
                                 "{\"a\": {\"int\": \"x\"}}", "\x89PNG binary junk",
                                 // Numbers out of range would abort the parser or be cut to another value.
                                 "{\"a\": {\"float\": 1e999}}", "{\"SoundValue\": {\"float\": 5e75}}",
                                 "{\"TotalCoinsEarned\": {\"int\": 9223372036854775807}}",
                                 "{\"TotalCoinsEarned\": {\"int\": 4294967297}}",
                                 "{\"a\": {\"int\": -2147483649}}", "{\"a\": {\"string\": \"\xff\"}}",
                                 std::string(100000, '['), std::string(1, '\0')};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        // Removes the previous sample's copy, so that the count of one below belongs to this
        // sample.
        for (auto& f : asideFiles())
            fs::remove(f);
        warnings.clear();
        writeFile(text);
        PrefsStore p = open();
        // Nothing is salvaged from a damaged file: the first sample holds a 5 for this key, yet
        // the default is read.
        EXPECT_EQ(p.getInt("TotalCoinsEarned"), 0);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("moved to"), std::string::npos);
        auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0]);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, text);
        p.setInt("TotalCoinsEarned", 7); // the new file starts fresh beside the old one
        EXPECT_EQ(open().getInt("TotalCoinsEarned"), 7);
    }
}

TEST_F(Prefs, AnInterruptedWriteLeavesTheLastGoodFile) {
    {
        PrefsStore p = open();
        p.setInt("TotalCoinsEarned", 100);
        // Installed after 100 is saved, so there is a good file to fall back on. The hook runs
        // when the temporary file exists but has not yet replaced prefs.json, which is why its
        // exception leaves 200 in memory, 100 in the file and the temporary behind.
        p.setBeforeCommitHook([](const fs::path&) { throw std::runtime_error("power cut"); });
        EXPECT_THROW(p.setInt("TotalCoinsEarned", 200), std::runtime_error);
        EXPECT_EQ(p.getInt("TotalCoinsEarned"), 200); // memory has the new value
    }
    bool leftover = false;
    for (auto& e : fs::directory_iterator(dir))
        leftover |= e.path().filename().string().rfind("prefs.json.tmp", 0) == 0;
    EXPECT_TRUE(leftover) << "the interrupted write leaves its temporary file, as a kill would";
    PrefsStore again = open();
    EXPECT_EQ(again.getInt("TotalCoinsEarned"), 100);
    EXPECT_TRUE(warnings.empty());
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().filename().string().rfind("prefs.json.tmp", 0), 0u) << e.path();
}

TEST_F(Prefs, ObserverHearsEveryWrite) {
    PrefsStore p = open();
    std::vector<std::string> keys;
    p.setObserver([&](const std::string& k, const PrefsStore::Entry&) { keys.push_back(k); });
    p.setInt("SoundValue", 1);
    // Setting an equal value again is still reported, so an observer must not take a call as proof
    // of a change.
    p.setInt("SoundValue", 1);
    p.setString("PlayerName", "player");
    EXPECT_EQ(keys, (std::vector<std::string>{"SoundValue", "SoundValue", "PlayerName"}));
}

TEST_F(Prefs, AnUnwritableFolderKeepsValuesInMemory) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    PrefsStore q(dir / "sub" / "prefs.json", [](const std::string&) {});
    q.setInt("A", 3);
    EXPECT_EQ(q.getInt("A"), 3);
    if (::geteuid() != 0) { // root ignores permissions
        EXPECT_FALSE(q.lastWriteSucceeded());
    }
    fs::permissions(dir, fs::perms::owner_all);
}

// Things that are not a preferences file are left where they are: the game plays on defaults and
// saves nothing rather than hang on a pipe or report a folder as broken JSON.
TEST_F(Prefs, SomethingOtherThanAFileIsLeftAloneAndNothingIsSaved) {
    const std::pair<const char*, const char*> cases[] = {{"folder", "is a folder, not a file"},
                                                         {"pipe", "is a pipe, not a file"}};
    for (const auto& [kind, expected] : cases) {
        SCOPED_TRACE(kind);
        // The folder from the first case has to go before mkfifo, which fails if the path exists.
        fs::remove_all(file);
        warnings.clear();
        if (std::string(kind) == "folder")
            fs::create_directories(file);
        else
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        PrefsStore p = open();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file.string() + " " + expected), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("not saving"), std::string::npos);
        p.setInt("A", 1);
        EXPECT_EQ(p.getInt("A"), 1);
        EXPECT_EQ(fs::status(file).type(),
                  std::string(kind) == "folder" ? fs::file_type::directory : fs::file_type::fifo);
        EXPECT_TRUE(asideFiles().empty());
    }
}

// A symlink planted under a temporary name (old builds used "prefs.json.tmp") is never followed.
TEST_F(Prefs, APlantedSymlinkIsNotWrittenThrough) {
    const fs::path target = dir / "victim.txt";
    std::ofstream(target) << "keep me";
    fs::create_symlink(target, dir / "prefs.json.tmp");
    PrefsStore p = open(); // the start clears it away as a stale temporary
    // symlink_status looks at the link itself; a check that followed it would call a link with a
    // deleted target absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "prefs.json.tmp")));
    // Planted again because the start has just swept the folder; now the link is in place while
    // setInt saves.
    fs::create_symlink(target, dir / "prefs.json.tmp");
    p.setInt("A", 7);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "keep me");
    EXPECT_EQ(open().getInt("A"), 7);
}

TEST_F(Prefs, TemporaryFilesLeftByAKillGoAtTheNextStart) {
    // The swept names are the bare .tmp and those with a dash and six characters; notmine has
    // seven, so it must stay.
    for (const char* name : {"prefs.json.tmp", "prefs.json.tmp-a1B2c3", "prefs.json.tmp-zzzzzz"})
        std::ofstream(dir / name) << "{\"half\": ";
    std::ofstream(dir / "prefs.json.tmp-notmine") << "x"; // not a name the store makes
    PrefsStore p = open();
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(dir))
        left.push_back(e.path().filename().string());
    // Directory order is unspecified, hence the sort. prefs.json is missing from the expected list
    // because opening without a write does not create it, while the lock file is there already.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"prefs.json.lock", "prefs.json.tmp-notmine"}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Prefs, TextThatIsNotUtf8AndFloatsThatAreNotNumbersNeverBreakTheFile) {
    {
        PrefsStore p = open();
        // 0xff never occurs in UTF-8 and 0xc3 is a lead byte with nothing after it, so both are
        // replaced by U+FFFD, stored as ef bf bd: two bad bytes become six.
        p.setString("PlayerName", "Ann\xff\xc3");
        p.setString("Bad\xfeKey", "x");
        p.setFloat("Volume", 0.5f);
        // JSON has no notation for NaN or infinity. Such a write is dropped: Volume keeps its 0.5,
        // and Gain, which had no value, stays absent.
        p.setFloat("Volume", std::numeric_limits<float>::quiet_NaN());
        p.setFloat("Gain", std::numeric_limits<float>::infinity());
        EXPECT_EQ(p.getString("PlayerName"),
                  "Ann\xef\xbf\xbd\xef\xbf\xbd"); // memory holds what the file holds
        EXPECT_FLOAT_EQ(p.getFloat("Volume"), 0.5f);
        EXPECT_FALSE(p.hasKey("Gain"));
        EXPECT_TRUE(p.lastWriteSucceeded());
    }
    warnings.clear();
    PrefsStore again = open();
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    EXPECT_EQ(again.getString("PlayerName"), "Ann\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(again.getString("Bad\xef\xbf\xbdKey"), "x");
    EXPECT_FLOAT_EQ(again.getFloat("Volume"), 0.5f);
}

} // namespace

namespace {

// Two stores on one file stand for two copies of the game on one data folder: each opened the file
// before the other wrote, so each holds a stale picture of it when it writes.
struct MergeCase {
    const char* name;
    PrefsStore::Merge rule;
    int start, first, second; ///< the file's value, then what the first and the second store set
    int expected;
};

class PrefsMerge : public Prefs, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(PrefsMerge, EachStoreWritesOnlyWhatItChanged) {
    const MergeCase& c = GetParam();
    open().setInt("Key", c.start);
    // Both must open before either writes, or b would load a's value and have nothing to merge.
    PrefsStore a = open(), b = open();
    for (PrefsStore* s : {&a, &b})
        s->setMergeRule("Key", c.rule);
    a.setInt("Key", c.first);
    a.setInt("OnlyA", 1);
    b.setInt("Key", c.second);
    // This further save must not merge Key again: under Sum that would add b's change twice.
    b.setInt("OnlyB", 2);
    PrefsStore after = open();
    EXPECT_EQ(after.getInt("Key"), c.expected);
    EXPECT_EQ(b.getInt("Key"), c.expected) << "the writer keeps what it wrote";
    EXPECT_EQ(after.getInt("OnlyA"), 1) << "the second writer must not drop the first one's key";
    EXPECT_EQ(after.getInt("OnlyB"), 2);
    EXPECT_TRUE(warnings.empty());
}

// The numbers run start, first, second, expected. Mine takes the second store's 0 over the first
// one's 2. Larger keeps the bigger of the file's and the store's own value: 2 against 1 gives 2.
// Sum adds the second store's own change to what the file now holds: 600 + (400 - 100) = 900, and
// 200 + (800 - 500) = 500.
INSTANTIATE_TEST_SUITE_P(
    Rules, PrefsMerge,
    ::testing::Values(MergeCase{"a setting: the last change wins", PrefsStore::Merge::Mine, 1, 2, 0, 0},
                      MergeCase{"an unlock never goes back", PrefsStore::Merge::Larger, 0, 2, 1, 2},
                      MergeCase{"an unlock goes on", PrefsStore::Merge::Larger, 0, 2, 3, 3},
                      MergeCase{"coins earned by both add up", PrefsStore::Merge::Sum, 100, 600, 400, 900},
                      MergeCase{"coins spent by one stay spent", PrefsStore::Merge::Sum, 500, 200, 800, 500}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest accepts letters, digits and underscores in these names, so "a setting: the"
        // becomes a_setting__the. The cast is needed because isalnum is undefined for negative
        // char values.
        std::replace_if(
            n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return n;
    });

TEST_F(Prefs, AKeyOneStoreDeletesGoesAndAKeyItNeverTouchedStays) {
    open().setInt("Old", 1);
    PrefsStore a = open(), b = open();
    a.deleteKey("Old");
    // b still has Old in its picture from opening, and its write must not bring the key back.
    b.setInt("New", 1);
    PrefsStore after = open();
    EXPECT_FALSE(after.hasKey("Old"));
    EXPECT_EQ(after.getInt("New"), 1);
}

TEST_F(Prefs, AReadOnlyFileIsReadAndLeftAsItIs) {
    {
        PrefsStore p = open();
        p.setInt("TotalLevelsUnlocked", 4);
    }
    const std::string before = [&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    PrefsStore p = open();
    EXPECT_TRUE(p.readOnly());
    EXPECT_EQ(p.getInt("TotalLevelsUnlocked"), 4);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string() + " is read-only"), std::string::npos) << warnings[0];
    p.setInt("TotalLevelsUnlocked", 5);
    EXPECT_EQ(p.getInt("TotalLevelsUnlocked"), 5) << "the game plays on with the new value";
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), before);
    // Renaming a new file over this one needs write permission on the folder alone, so the file's
    // own mode would not stop it. The same bytes and a still missing owner write bit show that it
    // was not replaced.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
    fs::permissions(file, fs::perms::owner_all);
}

} // namespace
