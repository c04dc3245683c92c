/*
 * Runs the program with --format-assets, with and without --check, and looks at its exit status,
 * its messages and the files left behind. The first test covers the project's own assets; the
 * second works in a temporary folder, going from check to rewrite to check again. Statuses differ
 * by cause: 1 for files that fail, 2 for a wrong command line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/RunGame.h"

namespace gw::test {
namespace {

std::string slurp(const std::filesystem::path& p) {
    // Binary mode, so that comparisons see the file's exact bytes.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The assets are the source: a person edits them, so every file is in the one style the formatter writes.
TEST(AssetStyle, EveryAssetIsInTheFormattersStyle) {
    auto r = runGame({"--format-assets", "--check"},
                     {{"GROUNDWORK_ASSETS_DIR", std::string(GROUNDWORK_SOURCE_DIR) + "/assets"}});
    EXPECT_EQ(r.status, 0) << r.err << "\nRun scripts/format-assets to rewrite them.";
    EXPECT_NE(r.out.find(", 0 not in the style"), std::string::npos) << r.out;
}

TEST(AssetStyle, FormattingRewritesFilesInPlaceAndLeavesABrokenOneAlone) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "prefabs");
    // The tag "Untagged" and a scale of 1 are default values. The formatter drops them, so they
    // are missing from the expected text below.
    const std::string loose = R"({"name": "Box", "tag": "Untagged",
        "transform": {"position": [0, 1.5, -2], "scale": [1, 1, 1]}})";
    const std::string broken = "{\n \"name\": \"Bad\",\n \"children\": [\n}\n";
    dir.write("prefabs/box.json", loose);
    dir.write("prefabs/broken.json", broken);
    std::map<std::string, std::string> env{{"GROUNDWORK_ASSETS_DIR", dir.path.string()}};

    auto check = runGame({"--format-assets", "--check"}, env);
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.err.find("prefabs/box.json: not in the asset style"), std::string::npos) << check.err;
    EXPECT_NE(check.err.find("line 1 is"), std::string::npos) << check.err;
    EXPECT_EQ(slurp(dir.path / "prefabs/box.json"), loose); // a check changes nothing

    auto fmt = runGame({"--format-assets"}, env);
    EXPECT_EQ(fmt.status, 1); // one file could not be read
    EXPECT_NE(fmt.err.find("prefabs/broken.json: at line 4, column 1: expected valid JSON"),
              std::string::npos)
        << fmt.err;
    // The unreadable file keeps its bytes, and its failure does not stop the other file from being
    // rewritten.
    EXPECT_EQ(slurp(dir.path / "prefabs/broken.json"), broken);
    EXPECT_EQ(slurp(dir.path / "prefabs/box.json"), "{\n"
                                                    "  \"name\": \"Box\",\n"
                                                    "  \"transform\": {\n"
                                                    "    \"position\": [0, 1.5, -2]\n"
                                                    "  }\n"
                                                    "}\n");
    // The temporary file used while formatting must not be left in the assets folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "prefabs/box.json.formatting"));

    std::filesystem::remove(dir.path / "prefabs/broken.json");
    // With the broken file gone, the check accepts the formatter's own output.
    auto again = runGame({"--format-assets", "--check"}, env);
    EXPECT_EQ(again.status, 0) << again.err;
}

TEST(AssetStyle, CheckAloneIsRefused) {
    auto r = runGame({"--check"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--check goes with --format-assets"), std::string::npos) << r.err;
}

} // namespace
} // namespace gw::test
