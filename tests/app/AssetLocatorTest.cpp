/*
 * Checks how the assets folder is chosen from the environment, the place of the binary and the
 * paths of the build. The fixture lays out folders for a checkout, two installs and a binary on
 * its own; places() describes one run among them, find() picks a folder and its origin, and
 * describe() puts the result into words. No binary is created, so the tests work on paths and
 * folders alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AssetLocator.h"

using namespace gw;
namespace fs = std::filesystem;

namespace {

/// A source tree, its build and an install of it, side by side in a scratch folder.
class AssetLocatorTest : public ::testing::Test {
protected:
    // The test's name keeps tests of one run apart, but the seed can repeat between runs, so
    // leftovers are removed before the folders are made.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("gw-locator-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        for (const char* d :
             {"src/assets/scenes", "build/app", "prefix/games", "prefix/share/games/groundwork/scenes",
              "copy/games", "moved/usr/games", "moved/usr/share/games/groundwork/scenes"})
            fs::create_directories(root / d);
    }
    void TearDown() override { fs::remove_all(root); }

    // installedRelative is read from the binary's folder: prefix/games with
    // ../share/games/groundwork gives prefix/share/games/groundwork.
    AssetLocator::Places places(const std::string& exe, const std::string& env = "") const {
        AssetLocator::Places p;
        p.environment = env;
        p.executable = root / exe;
        p.installedRelative = "../share/games/groundwork";
        p.buildDir = root / "build/app";
        p.sourceAssets = root / "src/assets";
        return p;
    }

    fs::path root;
};

TEST_F(AssetLocatorTest, EachPlaceFindsItsAssets) {
    struct Case {
        const char* executable;
        const char* environment;
        AssetLocator::Origin origin;
        const char* dir; // under root; empty when none is found
    };
    const Case cases[] = {
        {"build/app/groundwork", "", AssetLocator::Origin::BuildTree, "src/assets"},
        {"prefix/games/groundwork", "", AssetLocator::Origin::Installed, "prefix/share/games/groundwork"},
        // A copied install runs on the copy's assets.
        {"moved/usr/games/groundwork", "", AssetLocator::Origin::Installed,
         "moved/usr/share/games/groundwork"},
        // A binary copied without its tree does not fall back to the checkout it was built from.
        {"copy/games/groundwork", "", AssetLocator::Origin::None, ""},
    };
    for (const Case& c : cases) {
        auto found = AssetLocator::find(places(c.executable, c.environment));
        EXPECT_EQ(found.origin, c.origin) << c.executable;
        // An empty dir must compare with an empty path, since joining it to root would give root
        // itself.
        EXPECT_EQ(found.dir, *c.dir ? (root / c.dir).lexically_normal() : fs::path()) << c.executable;
    }
}

// Without the variable these three binaries would give Installed, BuildTree and None, so it is
// tried against each outcome.
TEST_F(AssetLocatorTest, TheEnvironmentWinsEvenOverAnInstall) {
    for (const char* exe : {"prefix/games/groundwork", "build/app/groundwork", "copy/games/groundwork"}) {
        // Taken as given: a missing folder is reported when the game reads it, not skipped.
        auto found = AssetLocator::find(places(exe, "/no/such/folder"));
        EXPECT_EQ(found.origin, AssetLocator::Origin::Environment) << exe;
        EXPECT_EQ(found.dir, fs::path("/no/such/folder")) << exe;
    }
}

// Lying in the build folder is not enough for BuildTree; the source assets must exist as well.
TEST_F(AssetLocatorTest, TheBuildsBinaryWithoutItsSourceFindsNone) {
    fs::remove_all(root / "src/assets");
    EXPECT_EQ(AssetLocator::find(places("build/app/groundwork")).origin, AssetLocator::Origin::None);
}

TEST_F(AssetLocatorTest, VersionLineSaysWhereAndWhy) {
    auto p = places("prefix/games/groundwork");
    EXPECT_EQ(AssetLocator::describe(AssetLocator::find(p), p),
              "assets: " + (root / "prefix/share/games/groundwork").string() +
                  " (installed beside the binary)");
    auto lost = places("copy/games/groundwork");
    std::string line = AssetLocator::describe(AssetLocator::find(lost), lost);
    // rfind from position 0 can match only at the start, so this tests how the line begins.
    EXPECT_EQ(line.rfind("assets: none found", 0), 0u) << line;
    // The line names the folder that was tried, with the ".." already worked out.
    EXPECT_NE(line.find((root / "copy/share/games/groundwork").string()), std::string::npos) << line;
    EXPECT_NE(line.find("GROUNDWORK_ASSETS_DIR"), std::string::npos) << line;
}

} // namespace
