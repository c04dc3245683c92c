// Analytics through the ad service and the analytics stand-in: the dependency check, events into
// analytics.jsonl and the trace (also from other threads), and the names of the level events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "game/services/AnalyticsEvents.h"
#include "tests/services/ServicesFixture.h"

namespace gw::test {
namespace {

class AnalyticsTest : public ServicesFixture {};

TEST_F(AnalyticsTest, StartUpLogsOnSplashFromTheDependencyCheck) {
    boot();
    EXPECT_EQ(analyticsFileNames(), std::vector<std::string>{"OnSplash"});
    EXPECT_EQ(tracedAnalytics(), std::vector<std::string>{"OnSplash"});
    EXPECT_EQ(logCount("Logging an Event: OnSplash"), 1);
}

TEST_F(AnalyticsTest, EventsLandInTheFileAndTheTraceInTheOrderTheyWereLogged) {
    auto& s = boot();
    // Level1Start appears twice on purpose: a repeated event must be written again and not merged
    // with the first.
    const std::vector<std::string> names = {"OnMainMenu",    "OnModeSelection", "OnLevelSelection",
                                            "Level1Start",   "Level1Fail",      "Level1Start",
                                            "Level1Complete"};
    for (const auto& n : names)
        s.LogEvent(n);
    // boot() has already logged OnSplash through the dependency check, so it comes before the
    // names sent here.
    std::vector<std::string> expected = {"OnSplash"};
    expected.insert(expected.end(), names.begin(), names.end());
    EXPECT_EQ(analyticsFileNames(), expected);
    EXPECT_EQ(tracedAnalytics(), expected);
    EXPECT_EQ(logCount("Logging an Event: Level1Start"), 2);
    EXPECT_EQ(analytics->loggedEvents(), expected);
}

// No ad service is created, so no OnSplash mixes in and the file should hold exactly 4 * 50 = 200
// names.
TEST_F(AnalyticsTest, EventsFromWorkerThreadsAreAllWrittenWholeAndTracedOnTheMainThread) {
    constexpr int kThreads = 4, kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < kEach; ++i)
                analytics->logEvent("Worker" + std::to_string(t) + "Event" + std::to_string(i));
        });
    for (auto& t : threads)
        t.join();
    EXPECT_TRUE(tracedAnalytics().empty()) << "nothing is traced off the main thread";
    auto written = analyticsFileNames(); // throws on a torn or interleaved line
    EXPECT_EQ(written.size(), std::size_t(kThreads * kEach));
    for (int t = 0; t < kThreads; ++t) {
        // Each thread's own events keep their order.
        int last = -1;
        for (const auto& n : written) {
            std::string prefix = "Worker" + std::to_string(t) + "Event";
            // Skips the other threads' events, since their interleaving is left open. From
            // "Worker2Event17" the rest after the prefix is 17, which must follow 16.
            if (n.rfind(prefix, 0) != 0) continue;
            int i = std::stoi(n.substr(prefix.size()));
            EXPECT_EQ(i, last + 1);
            last = i;
        }
        // The numbers rise by one from -1, so ending at 49 proves that none of this thread's 50
        // events was lost or doubled.
        EXPECT_EQ(last, kEach - 1);
    }
    // One frame on the main thread hands over all the waiting events, in the same order as the
    // file has them.
    step();
    EXPECT_EQ(tracedAnalytics(), written);
}

TEST_F(AnalyticsTest, ARefusedNameIsLoggedAsAnExceptionAndTheCallerCarriesOn) {
    auto& s = boot();
    // A name with spaces and an empty one are both refused. The valid name after them shows that a
    // refusal neither throws into the caller nor blocks later events.
    s.LogEvent("Level 1 Start");
    s.LogEvent("");
    s.LogEvent("Level1Start");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(analyticsFileNames(), (std::vector<std::string>{"OnSplash", "Level1Start"}));
    int exceptions = 0;
    for (const auto& t : logTexts())
        exceptions += t.rfind("Exception Generatedanalytics: event name", 0) == 0;
    EXPECT_EQ(exceptions, 2);
}

TEST_F(AnalyticsTest, AnUnwritableDataDirectoryFailsTheCheckOnceAndLaterEventsAreStillHandedOver) {
    // A data directory whose parent is a file can never be created or written.
    data.write("blocker", "not a directory");
    // Replaces the fixture's analytics before the service exists, so that the service's own check
    // runs against the unusable directory.
    analytics = &Analytics::install(world, data.path / "blocker" / "groundwork");
    auto& s = boot();
    EXPECT_EQ(logCount("Could not resolve all Groundwork Analytics dependencies: UnavailableMissing"), 1);
    EXPECT_TRUE(analytics->loggedEvents().empty()) << "no OnSplash";
    // The failed check does not make the service drop events. This one is handed over, the append
    // fails, and the service logs the exception; nothing reaches the trace, since the event was
    // never written.
    s.LogEvent("OnMainMenu");
    bool reported = false;
    for (const auto& t : logTexts())
        reported |= t.rfind("Exception Generatedanalytics: cannot append to", 0) == 0;
    EXPECT_TRUE(reported);
    EXPECT_TRUE(tracedAnalytics().empty());
    frames(2); // the service keeps running
    EXPECT_TRUE(s.isRewardedAdLoaded());
}

TEST_F(AnalyticsTest, TheCheckReportsAvailableForAWritableDirectoryOnAnotherThread) {
    std::thread::id checkThread;
    // Starts at a value other than the expected one, so Available can only come from the callback.
    DependencyStatus status = DependencyStatus::UnavailableOther;
    analytics->checkAndFixDependenciesAsync([&](DependencyStatus s) {
        status = s;
        checkThread = std::this_thread::get_id();
    });
    // The callback writes to locals of this test from another thread. Waiting here makes those
    // writes visible and keeps the locals alive until it has run.
    analytics->waitForChecks();
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_NE(checkThread, std::this_thread::get_id());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path), {}), 0)
        << "the check leaves nothing behind";
}

// The index counts from zero and the name from one. An empty name means that the mode has no level
// events.
struct NameCase {
    int mode;
    int index;
    const char* outcome;
    const char* name;
};

class LevelEventNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(LevelEventNameTest, NamesCarryTheOneBasedLevelNumber) {
    const NameCase c = GetParam();
    EXPECT_EQ(AnalyticsEvents::levelEvent(c.mode, c.index, c.outcome), c.name);
    if (*c.name) {
        EXPECT_TRUE(Analytics::isValidEventName(c.name));
    }
}

// Index 59 becomes Level60, and mode 1 adds the OffRoad prefix, so its index 9 gives
// OffRoadLevel10. Modes 2 and -1 lie on either side of the known ones and must yield an empty
// string, not a wrong name.
INSTANTIATE_TEST_SUITE_P(Levels, LevelEventNameTest,
                         ::testing::Values(NameCase{0, 0, "Start", "Level1Start"},
                                           NameCase{0, 0, "Fail", "Level1Fail"},
                                           NameCase{0, 59, "Complete", "Level60Complete"},
                                           NameCase{1, 9, "Complete", "OffRoadLevel10Complete"},
                                           NameCase{1, 11, "Start", "OffRoadLevel12Start"},
                                           NameCase{2, 0, "Start", ""}, NameCase{-1, 3, "Fail", ""}));

} // namespace
} // namespace gw::test
