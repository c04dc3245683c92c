// --check-assets and the game agree: a copy of the assets with one level template's override (or one
// image) changed is checked and then played; the check passes exactly when the level loads cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/RunGame.h"

using namespace gw::test;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, so line ends survive the copy and the edit. A file that
// cannot be opened gives an empty string, not an error.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One change to the template and the verdict expected from both the check and the game. An empty
// from leaves the file alone, and problem is looked at only when passes is false.
struct Edit {
    const char* name;
    const char* from; ///< text of levels/templates/city_13_truck.json replaced ...
    const char* to;   ///< ... by this
    bool passes;
    const char* problem; ///< what the check names, when it fails
};

TEST(CheckAssetsAgreementScenario, WhatTheCheckPassesLoadsAndWhatItFailsDoesNot) {
    // Only the first match of from is replaced. The unknown component goes in before the first
    // "transform" of the file, which has to be Destination's for the expected path to hold.
    const Edit edits[] = {
        {"the template as it is", "", "", true, ""},
        {"another place for the gate", "[-94, 0, 70]", "[-90, 0, 66]", true, ""},
        {"a position that is not numbers", "[-94, 0, 70]", "[\"a\", 0, 70]", false,
         "city_13_truck.json: at /overrides/Destination/transform/position"},
        {"an unknown component type", "\"transform\": {",
         "\"components\": [{\"type\": \"NoSuchComponent\"}], \"transform\": {", false,
         "city_13_truck.json: at /overrides/Destination/components"},
        {"an override of an object the template lacks", "\"Destination\": {", "\"NoSuchObject\": {", false,
         "city_13_truck.json: at /overrides/NoSuchObject"},
        {"an instance of a missing template", "city_truck.json\"", "city_truck_gone.json\"", false,
         "(levels/templates/city_13_truck.json)"},
    };
    // Each row gets a fresh copy of the assets, so one edit cannot carry over into the next.
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        TempDir dir;
        const fs::path assets = dir.path / "assets";
        fs::copy(fs::path(GROUNDWORK_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
        const fs::path level = assets / "levels/templates/city_13_truck.json";
        std::string text = readAll(level);
        if (*e.from) {
            const auto at = text.find(e.from);
            // If the template is rewritten and this text disappears, the row would otherwise run
            // on an unchanged file.
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::string(e.from).size(), e.to);
            // The stream is a temporary that closes at the end of this statement, so the text is
            // on disk before the game starts.
            std::ofstream(level, std::ios::binary | std::ios::trunc) << text;
        }
        // Both runs get the same folder; the comparison means nothing unless they read the same
        // files.
        const std::map<std::string, std::string> env = {{"GROUNDWORK_ASSETS_DIR", assets.string()}};
        auto check = runGame({"--check-assets"}, env);
        EXPECT_EQ(check.status == 0, e.passes) << check.err;
        if (!e.passes) {
            EXPECT_NE(check.err.find(e.problem), std::string::npos) << check.err;
        }
        // City level 13 is the one built from that template.
        auto play = runGame({"--headless", "--data-dir", dir.file("data"), "--set-pref", "PrivacyPolicy=1",
                             "--set-pref", "SelectedLevel=12", "--scene", "2", "--quit-after", "1"},
                            env);
        // SelectedLevel counts from zero, so 12 is level 13. The exit status alone is not enough,
        // because a run can end with 0 and still complain about the level. A mention of either
        // template in the error output counts as a bad load; the second name is for the row whose
        // template is missing.
        const bool loadedCleanly = play.status == 0 && play.err.find("city_13_truck") == std::string::npos &&
                                   play.err.find("city_truck_gone") == std::string::npos;
        // Equality catches both kinds of disagreement: a level the check passes but the game
        // cannot load, and one the check rejects although it loads.
        EXPECT_EQ(loadedCleanly, e.passes) << "the check and the loader disagree: " << play.status << "\n"
                                           << play.err;
    }
}

TEST(CheckAssetsAgreementScenario, ALongCopyOfAnotherAssetFails) {
    // The tracked undercarriage both excavators share, pasted into a prop of its own: the check names
    // the copy, where it is and what it copies, so shared parts stay shared.
    TempDir dir;
    const fs::path assets = dir.path / "assets";
    fs::copy(fs::path(GROUNDWORK_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const std::string part = readAll(assets / "prefabs/vehicles/parts/tracked_undercarriage.json");
    std::ofstream(assets / "prefabs/props/undercarriage_copy.json", std::ios::binary) << part;
    auto bad = runGame({"--check-assets"}, {{"GROUNDWORK_ASSETS_DIR", assets.string()}});
    EXPECT_EQ(bad.status, 1);
    // The message has two halves, the place in the shared part and the place in the copy. The last
    // line number is left open, so the part can grow without breaking the test.
    EXPECT_NE(bad.err.find("prefabs/vehicles/parts/tracked_undercarriage.json: at lines 1-"),
              std::string::npos)
        << bad.err;
    EXPECT_NE(bad.err.find("lines are prefabs/props/undercarriage_copy.json's lines 1-"), std::string::npos)
        << bad.err;
}

TEST(CheckAssetsAgreementScenario, EveryImageIsDecoded) {
    TempDir dir;
    const fs::path assets = dir.path / "assets";
    fs::copy(fs::path(GROUNDWORK_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    // The untouched copy has to pass first, so the failure further down can be put down to the
    // damaged image.
    auto ok = runGame({"--check-assets"}, {{"GROUNDWORK_ASSETS_DIR", assets.string()}});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_NE(ok.out.find(" images OK"), std::string::npos) << ok.out;
    fs::path png;
    // The order of a directory walk is not specified, so which image ends up in png can differ
    // between machines. The expected message is therefore built from its name.
    for (auto& f : fs::recursive_directory_iterator(assets))
        if (f.path().extension() == ".png") png = f.path();
    ASSERT_FALSE(png.empty());
    // The eight signature bytes are right and the rest is nonsense. A check that stopped at the
    // extension or the signature would accept this file, so it fails only if the image is really
    // decoded.
    std::ofstream(png, std::ios::binary | std::ios::trunc) << "\x89PNG\r\n\x1a\n not really";
    auto bad = runGame({"--check-assets"}, {{"GROUNDWORK_ASSETS_DIR", assets.string()}});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find(png.filename().string() + ": expected an image the game can decode"),
              std::string::npos)
        << bad.err;
}

} // namespace
