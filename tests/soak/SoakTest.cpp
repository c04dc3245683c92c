// The soak: from a fresh install the bot plays on while random pauses, taps on whatever is on
// screen, drags, key presses and controls switches get in its way. Nothing may crash, nothing may
// be logged as an error, and the memory the game holds must stay flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

struct Start {
    unsigned seed;
    std::vector<std::string> prefs; // where the player has got to: the bot plays the newest level
};

class Soak : public ::testing::TestWithParam<Start> {};

constexpr double kProgressWindow = 240.0;

TEST_P(Soak, PlaysOnWithoutErrorsAndWithFlatMemory) {
    TempDir dir;
    std::vector<std::string> args = {
        "--headless",       "--scene", "0",          "--soak",         std::to_string(GetParam().seed),
        "--quit-after",     "300",     "--data-dir", dir.file("data"), "--trace",
        dir.file("t.jsonl")};
    for (const auto& p : GetParam().prefs) {
        args.push_back("--set-pref");
        args.push_back(p);
    }
    auto r = runGame(args);
    ASSERT_EQ(r.status, 0) << r.err;

    std::vector<long> memory;
    int levelsStarted = 0;
    std::string lastError;
    // Progress: the bot must keep finishing levels and must not be stuck replaying one. A level fails
    // by its clock running out, so a streak of fails is the soak's interference beating the bot.
    std::string failing;
    int streak = 0, longestStreak = 0, completed = 0;
    double lastProgress = 0.0, longestWait = 0.0, end = 0.0;
    for (const auto& e : readTrace(dir.file("t.jsonl"))) {
        end = std::max(end, e.value("rt", 0.0));
        if (e["ev"] == "analytics") {
            const std::string name = e["name"];
            auto ends = [&](const char* tail) {
                return name.size() > std::strlen(tail) &&
                       name.compare(name.size() - std::strlen(tail), std::string::npos, tail) == 0;
            };
            if (ends("Start")) ++levelsStarted;
            if (ends("Complete")) {
                ++completed;
                longestWait = std::max(longestWait, e.value("rt", 0.0) - lastProgress);
                lastProgress = e.value("rt", 0.0);
                streak = 0;
                failing.clear();
            } else if (ends("Fail")) {
                streak = name == failing ? streak + 1 : 1;
                failing = name;
                longestStreak = std::max(longestStreak, streak);
            }
        }
        if (e["ev"] != "log") continue;
        std::string text = e["text"];
        long mb = 0;
        if (std::sscanf(text.c_str(), "soak: resident memory %ld MB", &mb) == 1) memory.push_back(mb);
        if (e["level"] != "error") continue;
        if (!expectedErrorLine(text, lastError)) ADD_FAILURE() << "logged at " << e["t"] << " s: " << text;
        lastError = text;
    }
    EXPECT_GE(levelsStarted, 1) << "the bot got into a level despite the interference";
    longestWait = std::max(longestWait, end - lastProgress);
    std::printf(
        "soak seed %u: %d levels completed, longest wait for the next %.0f s, longest run of fails of "
        "one level %d\n",
        GetParam().seed, completed, longestWait, longestStreak);
    EXPECT_GE(completed, 1) << "the bot finished no level in the whole soak";
    // The longest level has 160 s on its clock; with the rewarded minute, the loading panels and the
    // soak's pauses (which stop the clock, not real time) a level that is being won ends well inside this.
    EXPECT_LE(longestWait, kProgressWindow) << "s without a level finished: the soak stopped making progress";
    EXPECT_LE(longestStreak, 3) << "times in a row the same level failed";
    ASSERT_GE(memory.size(), 20u) << "a reading every ten seconds";
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in quarantine and pads every block: its memory says nothing
    // about the game's, so the sanitizer run checks the rest of the soak only.
    return;
#endif
    // Loading a scene briefly takes more; what may not happen is a floor that keeps rising. The
    // lowest reading of the last third is compared with the lowest of the middle third.
    std::size_t third = memory.size() / 3;
    long middle = *std::min_element(memory.begin() + third, memory.begin() + 2 * third);
    long last = *std::min_element(memory.begin() + 2 * third, memory.end());
    EXPECT_LE(last, middle + 16) << "MB: the floor crept from " << middle << " to " << last;
    EXPECT_LE(*std::max_element(memory.begin(), memory.end()), 200) << "MB at the peak";
}

std::vector<Start> starts() {
    std::vector<Start> all = {Start{1, {}}, Start{7, {"TotalLevelsUnlocked=3"}},
                              // The tower crane first (city 11), where a stray hand used to lose every try.
                              Start{11, {"TotalLevelsUnlocked=10"}}, Start{42, {"TotalLevelsUnlocked=14"}},
                              Start{2026,
                                    {"TotalLevelsUnlocked=59", "AllCityLevelsCompleted=1",
                                     "IsOffRoadModeUnlocked=1", "TotalOffRoadLevelsUnlocked=2"}}};
#ifdef GROUNDWORK_SOAK_SAMPLE
    // A sanitizer build soaks from a fresh install and in the off-road world: the seeds between run the
    // same code from other starts, which the plain build's run of every seed covers.
    all = {all.front(), all.back()};
#endif
    return all;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::ValuesIn(starts()),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

} // namespace
