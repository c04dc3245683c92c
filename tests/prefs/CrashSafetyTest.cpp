// Preferences under SIGKILL: a child process writes in a loop and is killed at a random moment, over
// and over, alone and with a second writer on the same folder. After every kill the file must read
// back complete and valid, holding the last write the child finished or the one it was making, and
// the next start must leave no temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/DataFile.h"
#include "engine/prefs/PrefsStore.h"

using namespace gw;
namespace fs = std::filesystem;

namespace {

constexpr int kTrials = 200;

/// "writer:count:xxxx..." with a length that depends on the count, so that a torn or mixed file
/// cannot pass for a whole one.
std::string record(int writer, int count) {
    return std::to_string(writer) + ":" + std::to_string(count) + ":" +
           std::string(std::size_t(count * 37 % 3000), char('a' + count % 26));
}

struct Parsed {
    int writer = -1;
    int count = -1;
};

bool parseRecord(const std::string& text, Parsed& out) {
    auto a = text.find(':');
    auto b = a == std::string::npos ? a : text.find(':', a + 1);
    if (b == std::string::npos) return false;
    try {
        out.writer = std::stoi(text.substr(0, a));
        out.count = std::stoi(text.substr(a + 1, b - a - 1));
    } catch (const std::exception&) {
        return false;
    }
    return text == record(out.writer, out.count);
}

/// Forks a writer: it opens the store and tells the parent the count it starts from, then writes its
/// record with a rising count forever, telling the parent each count once the write has returned.
pid_t startWriter(const fs::path& file, int writer, int& readFd, const std::string& key = "Record") {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        PrefsStore store(file, [](const std::string&) {});
        Parsed p;
        int count = parseRecord(store.getString(key), p) && p.writer == writer ? p.count : 0;
        if (::write(fds[1], &count, sizeof count) != sizeof count) ::_exit(1);
        for (;;) {
            ++count;
            store.setString(key, record(writer, count));
            if (::write(fds[1], &count, sizeof count) != sizeof count) ::_exit(1);
        }
    }
    ::close(fds[1]);
    readFd = fds[0];
    return pid;
}

/// The last count a writer reported before it died, or -1 when it died before it had read the file.
int lastReported(int fd) {
    int last = -1, n = 0;
    while (::read(fd, &n, sizeof n) == sizeof n)
        last = n;
    ::close(fd);
    return last;
}

/// What the file may hold after a kill: the last write the writer finished or the one it was making;
/// a writer that died before reading the file cannot have changed it.
bool expected(const Parsed& now, const Parsed& before, const int reported[], int writers) {
    if (now.writer < 0 || now.writer >= writers) return false;
    const int r = reported[now.writer];
    if (r < 0) return now.writer == before.writer && now.count == before.count;
    return now.count == r || now.count == r + 1;
}

/// Kills what is still running when a trial stops early on a failed assertion.
struct Reaper {
    std::vector<pid_t> pids;
    ~Reaper() {
        for (pid_t pid : pids) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

int countTemporaries(const fs::path& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.json.tmp", 0) == 0) ++n;
    return n;
}

class CrashSafety : public ::testing::Test {
protected:
    fs::path dir, file;
    std::mt19937 random{20261224};
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gw-kill-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    /// Up to a few writes' worth of time (a write is flushed to disk, which is slow on some disks).
    std::chrono::microseconds randomDelay() {
        return std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayUs)(random));
    }
    int maxDelayUs = 4000;
    void measureWriteTime() {
        PrefsStore probe(dir / "probe.json");
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 10; ++i)
            probe.setString("Record", record(0, i));
        const auto us =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
        maxDelayUs = std::clamp(int(us.count() / 10) * 6 + 2000, 2000, 40000);
        fs::remove(dir / "probe.json");
        fs::remove(dir / "probe.json.lock");
    }
    /// The next start: the file must load without a warning (nothing moved aside) and every
    /// temporary file of the killed writers must be gone.
    Parsed restart(int trial) {
        std::vector<std::string> warnings;
        PrefsStore store(file, [&](const std::string& w) { warnings.push_back(w); });
        EXPECT_TRUE(warnings.empty()) << "trial " << trial << ": " << warnings[0];
        EXPECT_EQ(countTemporaries(dir), 0) << "trial " << trial;
        Parsed p;
        if (store.hasKey("Record")) {
            EXPECT_TRUE(parseRecord(store.getString("Record"), p)) << "trial " << trial;
        }
        return p;
    }
};

TEST_F(CrashSafety, OneWriterKilledAtRandomMoments) {
    measureWriteTime();
    Parsed before;
    int tempsLeft = 0, killedMidWrite = 0, diedBeforeReading = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        int fd = -1;
        pid_t pid = startWriter(file, 0, fd);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(randomDelay());
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const int reported[] = {lastReported(fd)};
        tempsLeft += countTemporaries(dir);
        Parsed now = restart(trial);
        diedBeforeReading += reported[0] < 0;
        if (now.count == -1 && before.count == -1 && reported[0] <= 0) continue; // nothing written yet
        ASSERT_TRUE(expected(now, before, reported, 1))
            << "trial " << trial << ": file holds " << now.count << ", last reported " << reported[0];
        killedMidWrite += reported[0] >= 0 && now.count == reported[0] + 1;
        before = now;
    }
    std::printf(
        "one writer: %d kills (up to %d us after the start), %d writes kept in all, %d temporary files "
        "left by kills and cleared at the next start, %d kills after a rename and before its report, %d "
        "before the file was read\n",
        kTrials, maxDelayUs, before.count, tempsLeft, killedMidWrite, diedBeforeReading);
    EXPECT_GT(before.count, kTrials / 2) << "the writer hardly wrote: the trials did not test much";
}

TEST_F(CrashSafety, TwoWritersOnOneFolderKilledTogether) {
    measureWriteTime();
    Parsed before;
    int reads = 0, tempsLeft = 0, writes = 0, won[2] = {0, 0};
    for (int trial = 0; trial < kTrials; ++trial) {
        int fds[2];
        pid_t pids[2];
        Reaper reaper;
        for (int w = 0; w < 2; ++w) {
            pids[w] = startWriter(file, w, fds[w]);
            ASSERT_GT(pids[w], 0);
            reaper.pids.push_back(pids[w]);
        }
        // A reader beside them never sees a torn file while they race.
        const auto until = std::chrono::steady_clock::now() + randomDelay();
        while (std::chrono::steady_clock::now() < until) {
            std::error_code ec;
            if (!fs::exists(file, ec)) continue;
            nlohmann::json j;
            ASSERT_NO_THROW(j = DataFile::load(file)) << "trial " << trial;
            Parsed p;
            ASSERT_TRUE(j.contains("Record") && parseRecord(j["Record"].value("string", ""), p))
                << "trial " << trial << ": " << j.dump().substr(0, 80);
            ++reads;
        }
        for (pid_t pid : pids)
            ::kill(pid, SIGKILL);
        reaper.pids.clear();
        int reported[2];
        for (int w = 0; w < 2; ++w) {
            ::waitpid(pids[w], nullptr, 0);
            reported[w] = lastReported(fds[w]);
        }
        tempsLeft += countTemporaries(dir);
        Parsed now = restart(trial);
        if (now.count == -1 && before.count == -1) continue; // nothing written yet
        // Whoever renamed last: its last finished write or the one it was making.
        ASSERT_TRUE(expected(now, before, reported, 2))
            << "trial " << trial << ": writer " << now.writer << " count " << now.count << ", last reported "
            << reported[0] << " and " << reported[1];
        if (now.writer != before.writer || now.count != before.count) ++won[now.writer];
        for (int w = 0; w < 2; ++w)
            writes += std::max(0, reported[w]);
        before = now;
    }
    std::printf(
        "two writers: %d kills of both (up to %d us after the start), about %d writes, the file last "
        "written by writer 0 after %d trials and by writer 1 after %d, %d whole reads while they raced, %d "
        "temporary files left by kills and cleared at the next start\n",
        kTrials, maxDelayUs, writes, won[0], won[1], reads, tempsLeft);
    EXPECT_GT(won[0] + won[1], kTrials / 4) << "the writers hardly wrote: the trials did not test much";
}

// Each writer keeps its own key: however the two interleave and die, neither may take back what the
// other wrote (each store writes only the keys it changed, into the file as it finds it under the lock).
TEST_F(CrashSafety, TwoWritersKilledTogetherKeepEachOthersKeys) {
    measureWriteTime();
    int before[2] = {0, 0};
    int writes = 0, lost = 0;
    for (int trial = 0; trial < kTrials / 2; ++trial) {
        int fds[2];
        pid_t pids[2];
        Reaper reaper;
        for (int w = 0; w < 2; ++w) {
            pids[w] = startWriter(file, w, fds[w], "Record" + std::to_string(w));
            ASSERT_GT(pids[w], 0);
            reaper.pids.push_back(pids[w]);
        }
        std::this_thread::sleep_for(randomDelay());
        for (pid_t pid : pids)
            ::kill(pid, SIGKILL);
        reaper.pids.clear();
        PrefsStore store(file, [](const std::string&) {});
        for (int w = 0; w < 2; ++w) {
            ::waitpid(pids[w], nullptr, 0);
            const int reported = lastReported(fds[w]);
            Parsed p;
            const std::string key = "Record" + std::to_string(w);
            if (store.hasKey(key)) {
                ASSERT_TRUE(parseRecord(store.getString(key), p)) << "trial " << trial;
            }
            const int now = std::max(p.count, 0);
            // Its last finished write or the one it was making; one that never read the file changed nothing.
            const bool kept = reported < 0 ? now == before[w] : (now == reported || now == reported + 1);
            lost += !kept;
            EXPECT_TRUE(kept) << "trial " << trial << ": writer " << w << "'s key holds " << now
                              << ", last reported " << reported;
            writes += std::max(0, reported - before[w]);
            before[w] = now;
        }
    }
    std::printf("two writers, a key each: %d kills of both, about %d writes, %d keys lost\n", kTrials / 2,
                writes, lost);
    EXPECT_GT(before[0] + before[1], kTrials / 4) << "the writers hardly wrote: the trials did not test much";
}

} // namespace
