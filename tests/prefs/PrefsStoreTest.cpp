#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    const char* cases[] = {"{\"TotalCoinsEarned\": {\"int\": 5", "[1, 2]", "{\"a\": 3}",
                           "{\"a\": {\"int\": \"x\"}}", "\x89PNG binary junk"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        for (auto& f : asideFiles())
            fs::remove(f);
        warnings.clear();
        writeFile(text);
        PrefsStore p = open();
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
        p.setBeforeCommitHook([](const fs::path&) { throw std::runtime_error("power cut"); });
        EXPECT_THROW(p.setInt("TotalCoinsEarned", 200), std::runtime_error);
        EXPECT_EQ(p.getInt("TotalCoinsEarned"), 200); // memory has the new value
    }
    PrefsStore again = open();
    EXPECT_EQ(again.getInt("TotalCoinsEarned"), 100);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Prefs, ObserverHearsEveryWrite) {
    PrefsStore p = open();
    std::vector<std::string> keys;
    p.setObserver([&](const std::string& k, const PrefsStore::Entry&) { keys.push_back(k); });
    p.setInt("SoundValue", 1);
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

} // namespace
