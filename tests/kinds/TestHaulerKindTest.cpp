// A kind is one folder: a kind the game does not ship (TestHaulerKind, this folder) is registered by
// the test, a level record names it, and the player bot plays that level to its end, with the game's
// own scene, level play and bot, none of which know the kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Setup.h"
#include "autoplay/Autoplay.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/SceneManager.h"
#include "engine/prefs/PrefsStore.h"
#include "game/play/GameManager.h"
#include "game/play/VehicleKinds.h"
#include "tests/kinds/TestHaulerKind.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RunGame.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

/// `out` shows the game's assets with this folder's data beside them: a folder both have is made
/// afresh and filled with links to each side's entries (this folder's winning).
void overlay(const fs::path& game, const fs::path& extra, const fs::path& out) {
    fs::create_directories(out);
    for (const auto& entry : fs::directory_iterator(game)) {
        const fs::path name = entry.path().filename();
        if (fs::is_directory(extra / name) && entry.is_directory())
            overlay(entry.path(), extra / name, out / name);
        else if (!fs::exists(extra / name))
            fs::create_symlink(entry.path(), out / name);
    }
    if (!fs::is_directory(extra)) return;
    for (const auto& entry : fs::directory_iterator(extra))
        if (!fs::exists(out / entry.path().filename()))
            fs::create_symlink(entry.path(), out / entry.path().filename());
}

constexpr int kLevelTime = 60;

class TestOnlyKind : public GameFixture {};

TEST_F(TestOnlyKind, ALevelRecordNamesItAndTheBotPlaysItToTheEnd) {
    const fs::path source = GROUNDWORK_SOURCE_DIR;
    TempDir dir;
    const fs::path assetsRoot = dir.path / "assets";
    overlay(source / "assets", source / "tests/kinds/data", assetsRoot);

    world.setHeadless(true);
    const VehicleKind& kind = VehicleKinds::add(testHaulerKind());
    EXPECT_GE(static_cast<int>(kind.type), kFirstRegisteredPlayerType) << "a value from the registry";
    EXPECT_EQ(VehicleKinds::find(kind.type), &kind);

    // The first city level's record names the new kind and its level.
    nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(source / "assets/levels/city.json"));
    nlohmann::json& record = catalogue["components"][0]["cityLevels"][0];
    record["levelObjective"] = "Drive the hauler up the main road to the green gate.";
    record["levelTemplate"] = "asset:levels/templates/city_01_testHauler.json";
    record["levelTime"] = kLevelTime;
    record["playerType"] = "testHauler";
    fs::remove(assetsRoot / "levels/city.json");
    std::ofstream(assetsRoot / "levels/city.json") << catalogue.dump(2);

    std::vector<std::string> errors;
    std::string lastError;
    world.log().setEnabled(false);
    world.log().setObserver([&](LogLevel level, std::string_view text) {
        if (level != LogLevel::Error) return;
        if (!expectedErrorLine(std::string(text), lastError)) errors.emplace_back(text);
        lastError = text;
    });

    auto prefs = std::make_shared<PrefsStore>();
    prefs->setInt("SelectedMode", 0);
    prefs->setInt("SelectedLevel", 0);
    world.setService(prefs);
    auto overlaid = std::make_shared<AssetDatabase>(assetsRoot);
    world.setService(overlaid);
    auto app = std::make_shared<AppServices>(world);
    app->setUrlOpener([](const std::string&) { return true; });
    world.setService(app);
    addValidators(*overlaid);
    CommandLine cl;
    cl.headless = true;
    ASSERT_TRUE(installEngineServices(world, cl, dir.file("data"), *overlaid));
    auto scenes = std::make_shared<SceneManager>(world, overlaid, buildScenes());
    world.setService(scenes);
    installAutoplay(world);
    scenes->loadSceneNow(2);

    GameManager* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->currentKind(), nullptr);
    EXPECT_EQ(gm->currentKind(), &kind);
    bool completed = false, offered = false;
    // The objective and engine stages, the countdown and the outcome panel.
    const int frames = static_cast<int>((kLevelTime + 20) / MainLoop::kHeadlessFrame);
    for (int i = 0; i < frames && !completed; ++i) {
        world.step(MainLoop::kHeadlessFrame);
        gm = GameManager::Instance.get();
        if (!gm) break;
        if (gm->watchADPanel && gm->watchADPanel->activeInHierarchy()) offered = true;
        if (gm->levelCompletePanel && gm->levelCompletePanel->activeInHierarchy()) completed = true;
    }
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->player.get(), gm->vehicleFor(kind.type))
        << "the level put the player in the kind's vehicle";
    EXPECT_FALSE(offered) << "the time ran out before the hauler reached its gate";
    EXPECT_TRUE(completed) << "the level was not completed";
    EXPECT_TRUE(errors.empty()) << errors.front();

    world.scene().destroyAllExceptPersistent();
    VehicleKinds::remove(kind.dataName);
}

} // namespace
} // namespace gw::test
