// Two copies of the real game on one data folder. The menu copy reads the preferences, is held still
// while the bot finishes city level 1 in the other copy, then changes a setting: the write it makes
// must keep the level the other copy unlocked and the coins it earned.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "tests/support/RunGame.h"

using namespace gw::test;
namespace fs = std::filesystem;

namespace {

int storedInt(const nlohmann::json& prefs, const char* key) {
    return prefs.contains(key) ? prefs[key].value("int", -1) : -1;
}

TEST(SharedDataFolderScenario, ASettingChangedInOneCopyKeepsTheLevelTheOtherUnlocked) {
    TempDir dir;
    const std::string data = dir.file("data");
    // The menu copy's only change: the quality, well after it has read the file.
    dir.write("menu.txt", "3 call //MenuManager MainMenu_Manger.SetQualitySetting 2\n4 quit\n");
    std::atomic<int> menuPid{0};
    GameRun menu;
    std::thread menuCopy([&] {
        menu = runGame({"--headless", "--data-dir", data, "--set-pref", "PrivacyPolicy=1", "--scene", "1",
                        "--script", dir.file("menu.txt"), "--quit-after", "10"},
                       {}, [&](int pid) { menuPid = pid; });
    });
    // --set-pref writes the file as the copy starts, after it has read it and before its first
    // scene: from then on it holds its picture of the file.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((menuPid == 0 || !fs::exists(fs::path(data) / "prefs.json")) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_NE(menuPid.load(), 0);
    {
        // Held still while it holds the writers' lock, it would hold up the other copy for good.
        const std::string lock = (fs::path(data) / "prefs.json.lock").string();
        const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        ::kill(menuPid, SIGSTOP);
        ::close(fd);
    }

    auto bot = runGame({"--headless", "--data-dir", data, "--set-pref", "PrivacyPolicy=1", "--scene", "2",
                        "--autoplay", "--quit-after", "25"});
    ::kill(menuPid, SIGCONT);
    menuCopy.join();
    ASSERT_EQ(bot.status, 0) << bot.err;
    ASSERT_EQ(menu.status, 0) << menu.err;

    std::ifstream in(fs::path(data) / "prefs.json");
    const nlohmann::json prefs = nlohmann::json::parse(in);
    EXPECT_EQ(storedInt(prefs, "QualityIndex"), 2) << "the menu copy's setting";
    EXPECT_EQ(storedInt(prefs, "TotalLevelsUnlocked"), 1)
        << "the bot's unlock must survive: " << prefs.dump();
    EXPECT_GT(storedInt(prefs, "TotalCoinsEarned"), 0) << "the bot's reward must survive: " << prefs.dump();
}

} // namespace
