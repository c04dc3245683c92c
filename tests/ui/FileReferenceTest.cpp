// Fonts and sprites named in data come from their own folders only, and a file that is no font (a
// device without end, a folder) is refused without being read.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiImage.h"

using namespace gw;

// The empty name is accepted as well. On refusal, acceptName fills expected with a message quoting
// the rejected name, which the second loop checks.
TEST(FileReference, FontNamesAreFileNamesInTheFontFolder) {
    std::string expected;
    for (const char* ok : {"", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        EXPECT_TRUE(Font::acceptName(ok, expected)) << ok;
    for (const char* bad : {"../../etc/passwd", "/etc/passwd", "/dev/zero", "..", ".hidden", "fonts/x.ttf"}) {
        EXPECT_FALSE(Font::acceptName(bad, expected)) << bad;
        EXPECT_NE(expected.find(std::string("got '") + bad + "'"), std::string::npos) << expected;
    }
}

TEST(FileReference, AFontFromOutsideFallsBackToTheDefaultWithAnError) {
    Log log;
    log.setEnabled(false);
    std::vector<std::string> lines;
    // The observer still receives lines while the log is disabled, which is how the test counts
    // errors without printing them.
    log.setObserver([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    FontLibrary fonts(&log);
    ::testing::internal::CaptureStderr();
    auto font = fonts.font("../../etc/passwd");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(font, fonts.font(Font::kDefaultFont));
    // The default font was looked up just above, so a single line in total also shows that this
    // lookup logged nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("a font file name in"), std::string::npos) << lines[0];
    EXPECT_NE(err.find("../../etc/passwd"), std::string::npos) << "data errors print with the log off";
}

TEST(FileReference, FilesThatAreNoFontAreRefusedUnread) {
    // Reading /dev/zero would never reach an end, so a load that tried it would hang the test
    // instead of failing it.
    for (const char* path : {"/dev/zero", "/tmp"}) {
        try {
            Font::load(path);
            // Unlike FAIL, this does not return, so the second path is still tried when the first
            // one loads.
            ADD_FAILURE() << path << " loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("expected a"), std::string::npos) << e.what();
        }
    }
}

TEST(FileReference, SpritesStayInsideTheAssetsFolder) {
    std::string expected;
    // Two dots inside a file name, as in "a..b.png", are fine; what gets refused is ".." as a
    // whole path segment, even at the end as in "sprites/..", and a path starting at the root.
    for (const char* ok : {"", "builtin:circle", "sprites/wheel.png", "sprites/a..b.png"})
        EXPECT_TRUE(UiImage::acceptSprite(ok, expected)) << ok;
    for (const char* bad : {"/etc/passwd", "../../etc/passwd", "sprites/../../x.png", "sprites/.."})
        EXPECT_FALSE(UiImage::acceptSprite(bad, expected)) << bad;
}
