// Scripts run through a headless game, not only parsed: the menu scene is loaded as the binary loads
// it, an accepted script is attached and the game plays a few seconds of it. Whatever the script
// taps, calls or keys, a step either works or fails with a message naming its line; nothing crashes,
// hangs or trips the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Setup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/SceneManager.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Scripts longer than this only repeat what shorter ones reach, at many times the cost.
    if (size > 4096) return 0;
    std::unique_ptr<gw::ScriptRunner> script;
    try {
        script = std::make_unique<gw::ScriptRunner>(
            gw::ScriptRunner::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt"),
            "fuzz.txt");
    } catch (const gw::ScriptError&) {
        return 0; // the parser's own fuzzer checks its messages
    }
    static const std::string dataDir = gw::fuzz::scratchFolder("game-data").string();
    static const auto assets = [] {
        auto db = std::make_shared<gw::AssetDatabase>(GROUNDWORK_SOURCE_DIR "/assets");
        gw::addValidators(*db);
        return db;
    }();
    gw::World world;
    world.setHeadless(true);
    world.log().setEnabled(false);
    gw::registerAllTypes(world.types());
    auto prefs = std::make_shared<gw::PrefsStore>(); // in memory: every input starts from a fresh install
    prefs->setInt("PrivacyPolicy", 1);
    world.setService(prefs);
    world.setService(assets);
    world.setService(std::make_shared<gw::AppServices>(world));
    gw::CommandLine cl;
    cl.headless = true;
    if (!gw::installEngineServices(world, cl, dataDir, *assets)) std::abort();
    auto scenes = std::make_shared<gw::SceneManager>(world, assets, gw::buildScenes());
    world.setService(scenes);
    script->attach(world);
    scenes->loadSceneNow(1);
    // A few seconds of the menu (a level chosen in it takes 8 s to load, so most inputs stay there).
    gw::MainLoop::run(world, 4.0);
    return 0;
}
