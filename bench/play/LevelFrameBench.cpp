// One simulated frame of a whole gameplay scene, headless, while its machine is being worked: the
// city excavator level 39 (the longest dig chain, seven zones) and the dumper's level 6, played by
// the bot up to their panels first. The budget of a frame is 16.7 ms; the target is at most 0.33 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/Setup.h"
#include "autoplay/Autoplay.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/SceneManager.h"
#include "engine/prefs/PrefsStore.h"
#include "game/play/GameManager.h"

using namespace gw;

namespace {

void BM_WorkedLevelFrame(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    auto dir = std::filesystem::temp_directory_path() / ("gw_bench_play_" + std::to_string(index));
    std::filesystem::create_directories(dir);
    World world;
    world.setHeadless(true);
    world.log().setEnabled(false);
    registerAllTypes(world.types());
    auto prefs = std::make_shared<PrefsStore>(dir / "prefs.json", [](const std::string&) {});
    prefs->setInt("SelectedLevel", index);
    prefs->setInt("TotalLevelsUnlocked", index);
    auto assets = std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/assets");
    world.setService(prefs);
    world.setService(assets);
    world.setService(std::make_shared<AppServices>(world));
    CommandLine cl;
    cl.headless = true;
    if (!installEngineServices(world, cl, dir.string(), *assets)) {
        state.SkipWithError("no engine services");
        return;
    }
    auto scenes = std::make_shared<SceneManager>(world, assets, buildScenes());
    world.setService(scenes);
    installAutoplay(world);
    scenes->loadSceneNow(2);
    // The bot starts the engine and drives to the work pad; measure once the panel is up.
    auto working = [] {
        const GameManager* gm = GameManager::Instance.get();
        return gm && ((gm->excavatorUIPanel && gm->excavatorUIPanel->activeInHierarchy()) ||
                      (gm->dumperUIPanel && gm->dumperUIPanel->activeInHierarchy()));
    };
    for (int frame = 0; frame < 60 * 60 && !working(); ++frame)
        world.step(1.0f / 60.0f);
    if (!working()) {
        state.SkipWithError("the bot never reached the machine's panel");
        return;
    }
    for (auto _ : state)
        world.step(1.0f / 60.0f);
    state.counters["still_working"] = working() ? 1 : 0;
}
BENCHMARK(BM_WorkedLevelFrame)->Arg(38)->Arg(5)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
