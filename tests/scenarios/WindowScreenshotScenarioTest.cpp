// The real game in a window (Mesa under a virtual X server): pictures asked for on the command line
// and by a script's F12. Skips without a display.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/RunGame.h"

using namespace gw::test;
namespace fs = std::filesystem;

namespace {

// Runs the game as a child process in a real window and checks the pictures it leaves on disk.
// Each test skips when no display variable is set, launches the game through windowed() in a fresh
// temporary folder, and skips again if the game says it could open no window. Only then are the
// exit status and the pictures judged, by folder listing, trace log and PNG header.
bool haveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

/// The game on the main menu in a window, the data folder and the working folder in `dir`.
GameRun windowed(const TempDir& dir, std::vector<std::string> args) {
    // "--data-dir" has to stay last in this list, because its value is the argument pushed right
    // after the loop.
    for (const char* a : {"--scene", "1", "--set-pref", "PrivacyPolicy=1", "--data-dir"})
        args.emplace_back(a);
    args.push_back(dir.file("data"));
    return runGame(args, {{"ALSOFT_DRIVERS", "null"}}, {}, dir.path.string());
}

/// Width and height from a PNG's header, or 0 x 0 when the file is no PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A missing file or one shorter than 24 bytes leaves the stream failed, so the zeroed buffer
    // is not taken for a header.
    if (!in || !std::equal(signature, signature + 8, h)) return {0, 0};
    // PNG stores its numbers with the highest byte first: the bytes 0, 0, 3, 32 give 3 * 256 + 32
    // = 800.
    auto be = [&](int at) {
        return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 | std::uint32_t(h[at + 2]) << 8 |
               std::uint32_t(h[at + 3]);
    };
    // The signature takes 8 bytes and the first chunk's length and type 8 more, so the width
    // starts at 16 and the height at 20.
    return {be(16), be(20)};
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and has to
// leave the test itself.
#define SKIP_WITHOUT_A_WINDOW(run)                                                                           \
    if ((run).status == 1 && (run).err.find("no window could be opened") != std::string::npos)               \
    GTEST_SKIP() << (run).err

TEST(WindowScreenshots, AScriptedF12SavesAPictureInTheWorkingFolderAsARealOneDoes) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    TempDir dir;
    dir.write("play.txt", "1 key down f12\n1 key up f12\n");
    auto run = windowed(dir, {"--script", dir.file("play.txt"), "--quit-after", "1.6"});
    SKIP_WITHOUT_A_WINDOW(run);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<fs::path> shots;
    // The listing does not descend into subfolders, so a picture saved under the data folder would
    // not be counted.
    for (const auto& entry : fs::directory_iterator(dir.path))
        if (entry.path().filename().string().rfind("groundwork-", 0) == 0 &&
            entry.path().extension() == ".png")
            shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u) << run.err;
    EXPECT_GT(pngSize(shots[0]).first, 0u);
}

TEST(WindowScreenshots, EachScreenshotIsSavedAtItsTimeAndOneAfterTheEndIsSaidMissing) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    TempDir dir;
    auto run =
        windowed(dir, {"--screenshot", dir.file("a.png"), "--screenshot-at", "0.5", "--screenshot",
                       dir.file("b.png"), "--screenshot-at", "1.2", "--screenshot", dir.file("late.png"),
                       "--screenshot-at", "60", "--quit-after", "1.6", "--trace", dir.file("t.jsonl")});
    SKIP_WITHOUT_A_WINDOW(run);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::pair<std::string, double>> saved; // file, real time
    for (const auto& line : eventsOf(readTrace(dir.file("t.jsonl")), "log")) {
        const std::string text = line["text"];
        // The prefix is 20 characters long, so the rest of the text is the path alone.
        if (text.rfind("screenshot saved to ", 0) == 0) saved.emplace_back(text.substr(20), line["rt"]);
    }
    ASSERT_EQ(saved.size(), 2u) << run.err;
    EXPECT_EQ(saved[0].first, dir.file("a.png"));
    EXPECT_EQ(saved[1].first, dir.file("b.png"));
    EXPECT_GE(saved[0].second, 0.5);
    EXPECT_LT(saved[0].second, 1.2) << "the first picture waits for nothing but its own time";
    EXPECT_GE(saved[1].second, 1.2);
    for (const char* name : {"a.png", "b.png"}) {
        auto [w, h] = pngSize(dir.path / name);
        EXPECT_GT(w, 0u) << name;
        EXPECT_GT(h, 0u) << name;
    }
    EXPECT_FALSE(fs::exists(dir.path / "late.png"));
    EXPECT_NE(run.err.find("warning: --screenshot " + dir.file("late.png") + " not taken: the run ended at"),
              std::string::npos)
        << run.err;
}

} // namespace
