// A long city drive with all its traffic and pedestrians, played by the bot: the whole simulated
// frame (headless: physics, traffic, pedestrians, route line, map camera, UI, the bot), what the
// renderer gathers from the scene for a frame (Renderer::collect), and the rendered frame through
// whatever GL the machine has (Mesa's llvmpipe under xvfb-run with LP_NUM_THREADS=2 stands for a
// two-core phone). The off-road level is rendered too. Every run starts on the road: the warm-up ends
// once the bot has started the engine and driven off, and the level lasts long enough (the bot needs
// about 48 s for city 59) that what is timed is the drive, not the level's end; `in_task` is 1 when
// the level was still being played as the timing ended.
//
// Targets: simulated frame at most 0.33 ms (2 % of a 60 Hz frame); rendered frame at least 30 fps at
// quality 1, and at quality 0 for every level.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/Setup.h"
#include "autoplay/Autoplay.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/paths/PathWalker.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/SceneManager.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Renderer.h"
#include "game/play/GameManager.h"
#include "game/world/GpsHandler.h"

using namespace gw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// City 59: a truck's long drive through the city; off-road 1.
constexpr int kCityLevel = 58;
// The bot starts the engine within a second and is under way two seconds later.
constexpr double kWarmUpSeconds = 5.0;

struct Game {
    World world;
    std::filesystem::path dir;
    bool ok = false;

    Game(int scene, int level, bool headless, int quality) {
        dir = std::filesystem::temp_directory_path() / ("gw_bench_world_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        world.setHeadless(headless);
        world.log().setEnabled(false);
        registerAllTypes(world.types());
        auto assets = std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/assets");
        auto prefs = std::make_shared<PrefsStore>(dir / "prefs.json", [](const std::string&) {});
        prefs->setInt("SelectedMode", scene == 3 ? 1 : 0);
        prefs->setInt(scene == 3 ? "SelectedOffRoadLevel" : "SelectedLevel", level);
        prefs->setInt("QualityIndex", quality);
        prefs->setInt("PrivacyPolicy", 1);
        world.setService(prefs);
        world.setService(assets);
        auto app = std::make_shared<AppServices>(world);
        app->overrideSystemMemory(4096); // traffic on
        app->setQualityLevel(quality);
        world.setService(app);
        addValidators(*assets);
        CommandLine cl;
        cl.headless = headless;
        if (!installEngineServices(world, cl, dir.string(), *assets)) return;
        auto scenes = std::make_shared<SceneManager>(world, assets, buildScenes());
        world.setService(scenes);
        installAutoplay(world);
        scenes->loadSceneNow(scene);
        ok = true;
    }
    ~Game() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Into the drive: past the objective panel, the engine start and the first metres.
    void warmUp(double seconds) {
        for (int i = 0; i < int(seconds * 60.0); ++i) {
            if (auto* r = world.service<Renderer>()) r->pollEvents();
            world.step(kFrame);
        }
    }
};

// 1 while the level is being played: no outcome panel up yet.
double inTask() {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm) return 0.0;
    for (const auto& panel : {gm->levelCompletePanel, gm->winPanel, gm->levelFailPanel})
        if (const GameObject* p = panel.get(); p && p->activeSelf()) return 0.0;
    return gm->startEngine ? 1.0 : 0.0;
}

void BM_CitySimulatedFrame(benchmark::State& state) {
    Game game(2, kCityLevel, true, 1);
    if (!game.ok) return state.SkipWithError("the game did not start");
    game.warmUp(kWarmUpSeconds);
    for (auto _ : state)
        game.world.step(kFrame);
    // What the frame carried: traffic cars and walking pedestrians on the move, and the route line.
    int walking = 0;
    game.world.scene().forEachObject([&](GameObject& o) {
        if (auto* w = o.getComponent<PathWalker>(); w && w->isMoving() && !w->isPaused()) ++walking;
    });
    const GpsHandler* gps = GpsHandler::instance.get();
    state.counters["movers"] = walking;
    state.counters["route_points"] = gps ? double(gps->points.size()) : 0.0;
    state.counters["in_task"] = inTask();
    state.counters["target_ms"] = 0.33;
}
BENCHMARK(BM_CitySimulatedFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_RenderedFrame(benchmark::State& state) {
    const int scene = int(state.range(0));
    const int quality = int(state.range(1));
    Game game(scene, scene == 2 ? kCityLevel : 0, false, quality);
    if (!game.ok) return state.SkipWithError("no GL window");
    game.warmUp(kWarmUpSeconds);
    Renderer* renderer = game.world.service<Renderer>();
    for (auto _ : state) {
        renderer->pollEvents();
        game.world.step(kFrame); // the frame's update plus the Render phase, which waits for the GPU
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["target_fps"] = 30;
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["in_task"] = inTask();
    state.SetLabel(std::string(scene == 2 ? "city" : "off-road") + ", quality " + std::to_string(quality) +
                   ", " + renderer->window().glRendererName());
}
// CPU time is the whole process's (the game's thread and the rasteriser's), so on a loaded machine it
// still tells what a frame costs: on two free cores the frame takes about half of it.
BENCHMARK(BM_RenderedFrame)
    ->Args({2, 1})
    ->Args({2, 0})
    ->Args({2, 2})
    ->Args({3, 1})
    ->Args({3, 0})
    ->Args({3, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(180)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Quality 0, 1 and 2 on the same drive in one run: the presets take turns for a few frames each, so
// a shared machine's load falls on all three alike and the ratios hold where single figures drift.
void BM_RenderedQualities(benchmark::State& state) {
    const int scene = int(state.range(0));
    Game game(scene, scene == 2 ? kCityLevel : 0, false, 1);
    if (!game.ok) return state.SkipWithError("no GL window");
    game.warmUp(kWarmUpSeconds);
    Renderer* renderer = game.world.service<Renderer>();
    constexpr int kLevels = 3, kBlock = 10;
    std::array<double, kLevels> seconds{};
    std::array<int, kLevels> frames{};
    for (auto _ : state) {
        for (int level = 0; level < kLevels; ++level) {
            renderer->setQuality(level);
            renderer->pollEvents();
            game.world.step(kFrame); // the first frame after a switch rebuilds the targets: not counted
            auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kBlock; ++i) {
                renderer->pollEvents();
                game.world.step(kFrame);
            }
            seconds[level] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            frames[level] += kBlock;
        }
    }
    renderer->setQuality(1);
    for (int level = 0; level < kLevels; ++level)
        state.counters["fps_q" + std::to_string(level)] =
            seconds[level] > 0 ? frames[level] / seconds[level] : 0.0;
    state.counters["q1_over_q0_frame"] = seconds[0] > 0 ? seconds[1] / seconds[0] : 0.0;
    state.counters["in_task"] = inTask();
    state.counters["target_fps"] = 30;
    state.SetLabel(std::string(scene == 2 ? "city" : "off-road") + ", " +
                   renderer->window().glRendererName());
}
BENCHMARK(BM_RenderedQualities)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(12)->UseRealTime();

// What the renderer gathers from the scene for one frame (lights, cameras, every surface, line and
// particle system), on the city drive with its traffic, the game running between the samples.
void BM_RendererCollect(benchmark::State& state) {
    Game game(2, kCityLevel, false, 1);
    if (!game.ok) return state.SkipWithError("no GL window");
    game.warmUp(kWarmUpSeconds);
    Renderer* renderer = game.world.service<Renderer>();
    std::size_t items = 0;
    int frames = 0;
    for (auto _ : state) {
        RenderPacket packet = renderer->collect();
        items += packet.items.size();
        benchmark::DoNotOptimize(packet);
        if (++frames % 20 == 0) { // the traffic moves on, out of the timing
            state.PauseTiming();
            renderer->pollEvents();
            game.world.step(kFrame);
            state.ResumeTiming();
        }
    }
    state.counters["items"] = frames ? double(items) / frames : 0.0;
    state.counters["objects"] = double(game.world.scene().objectCount());
    state.counters["in_task"] = inTask();
}
BENCHMARK(BM_RendererCollect)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
